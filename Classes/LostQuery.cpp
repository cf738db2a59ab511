/*
 * Carries one request from its address to a verdict: query() checks the address and sends,
 * onReqComplete() takes the text out of the reply, and parser() stores the settings and decides on
 * the refund. Each way out tells the observer through onLostSuccess() or _fail(), and _fail() also
 * covers a version applied before and a device without an entry. The observer may release the
 * query during that call, so no member may be touched after it.
 */
#include "LostQuery.h"

#include <brimvale/settings.h>

#include "PendingRefund.h"
#include "stage/base/Log.h"
#include "stage/network/HttpClient.h"
#include "stage/network/HttpRequest.h"
#include "stage/network/HttpResponse.h"
#include "stage/platform/FileUtils.h"
#include "stage/platform/UserDefault.h"

namespace {

std::string packRoot() {
    // "/data/pack/" becomes "/data/pack", since address() adds its own slash; a lone "/" is kept.
    std::string root = stage::FileUtils::getInstance().getDefaultResourceRootPath();
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    return root;
}

void replaceAll(std::string* text, const std::string& what, const std::string& with) {
    // The search goes on behind the inserted text, so a replacement that contains the searched
    // text is not replaced again. The searched text must not be empty: that is found at every
    // position and the loop would not end.
    for (size_t at = text->find(what); at != std::string::npos; at = text->find(what, at + with.size()))
        text->replace(at, what.size(), with);
}

std::string& addressOverride() {
    static std::string address;
    return address;
}

}  // namespace

LostQuery* LostQuery::create(const std::string& query, const std::string& uid) {
    auto* lost = new LostQuery(query, uid);
    lost->autorelease();
    return lost;
}

void LostQuery::setAddress(const std::string& address) {
    addressOverride() = address;
}

std::string LostQuery::address() {
    if (!addressOverride().empty()) return addressOverride();
    std::string base = brimvale::settings::kConfigBaseUrl;
    if (base.empty()) return "file://" + packRoot() + "/" + RemoteConfig::kFileName;
    // The name is appended as it is, so the base address has to bring its own closing slash.
    return base + RemoteConfig::kFileName;
}

LostQuery::LostQuery(const std::string& query, const std::string& uid) : _query(query), _uid(uid) {}

LostQuery::~LostQuery() {
    // A reply still out must not reach a query that is gone.
    if (_ticket != 0) stage::HttpClient::getInstance()->cancel(_ticket);
}

// Only the build without a configuration host of its own reads the generated pack's file.
bool LostQuery::_fromPack() const {
    return std::string(brimvale::settings::kConfigBaseUrl).empty() && _query.rfind("file://", 0) == 0;
}

void LostQuery::query() {
    stage::log(">>querying, uid:%s, query:%s", _uid.c_str(), _query.c_str());
    if (_query.rfind("https://", 0) != 0 && !_fromPack()) {
        stage::log(">> query error: not an https address");
        _fail();
        return;
    }
    auto request = stage::HttpRequest::create();
    request->setUrl(_query);
    request->setMaxResponseBytes(kMaxReplyBytes);
    // The destructor cancels a reply still out, so the callback never outlives the query.
    request->setResponseCallback(
        [this](stage::HttpClient* client, const std::shared_ptr<stage::HttpResponse>& r) {
            // The request is over, so the destructor, which may run inside the next call, finds
            // nothing to cancel.
            _ticket = 0;
            onReqComplete(client, r);  // may release this query: nothing follows
        });
    stage::HttpClient* client = stage::HttpClient::getInstance();
    client->setTimeoutForConnect(kConnectTimeout);
    client->setTimeoutForRead(kReadTimeout);
    _ticket = client->send(request);
}

void LostQuery::onReqComplete(stage::HttpClient*, const std::shared_ptr<stage::HttpResponse>& response) {
    if (!response) {
        stage::log(">> query error: response is nil");
        _fail();
        return;
    }
    if (!response->isSucceed()) {
        stage::log(">> query error:%s", response->getErrorBuffer().c_str());
        _fail();
        return;
    }
    _data = response->getResponseDataString();
    if (_fromPack()) replaceAll(&_data, kPackRootPlaceholder, packRoot());
    stage::log(">> query success:\n%s", _data.c_str());
    parser();
}

void LostQuery::parser() {
    RemoteConfig config;
    if (!RemoteConfig::parse(_data, _uid, _fromPack(), &config)) {
        _fail();
        return;
    }
    // Stored before the version is looked at, so the settings of a readable configuration take
    // effect even when its version was applied before.
    _storeSettings(config);
    stage::log("ver remote:%d", config.version);
    if (PendingRefund::isApplied(config.version)) {
        stage::log("no need to parser cfg, as parsered before");
        _fail();
        return;
    }
    // The refund reaches the store before the version is marked applied: a crash in between leaves
    // it pending, and its key keeps it from being credited twice.
    PendingRefund::Record refund{config.version, config.refund};
    // Say version 4 with 50 coins is still uncredited and version 5 brings 100. The record becomes
    // version 5 with 150, replaces the stored one and is later credited as "refund:5". Without an
    // entry nothing is saved, and version 4 stays pending under its own key.
    if (config.hasEntry) PendingRefund::addEarlier(&refund);
    if (config.hasEntry && !refund.amounts.isZero() && !PendingRefund::save(refund)) {
        _fail();  // the version stays unapplied, so the next start tries again
        return;
    }
    stage::UserDefault* defaults = stage::UserDefault::getInstance();
    // Reached without an entry or with a zero refund too, so that such a version also counts as
    // applied at the next start.
    defaults->setIntegerForKey(PendingRefund::kVersionKey, config.version);
    defaults->flush();
    if (!config.hasEntry) {
        stage::log(">> not need to get lost");
        _fail();
        return;
    }
    stage::log(">> need to get lost");
    if (_observer) _observer->onLostSuccess(refund.amounts);
}

void LostQuery::_storeSettings(const RemoteConfig& config) {
    stage::UserDefault* defaults = stage::UserDefault::getInstance();
    for (const auto& [key, value] : config.integers) {
        defaults->setIntegerForKey(key, value);
        defaults->flush();
    }
    if (config.packageServer) {
        defaults->setStringForKey(RemoteConfig::kPackageServerKey, *config.packageServer);
        defaults->flush();
    }
}

void LostQuery::_fail() {
    if (_observer) _observer->onLostFail("");
}
