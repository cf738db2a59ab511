#include "data/StoreOpening.h"

#include <brimvale/settings.h>

#include "data/Ledger.h"
#include "data/UserDefaultSQL.h"
#include "stage/storage/LocalStorage.h"

std::thread StoreOpening::_thread;

void StoreOpening::start() {
    if (isOpening() || stage::localStorageIsOpen()) return;
    // The open creates the ledger's tables only when they are known before it.
    Ledger::registerTables();
    const std::string path = UserDefaultSQL::path();
    _thread = std::thread([path] { stage::localStorageInit(path, brimvale::settings::kStoreKey); });
}

void StoreOpening::wait() {
    if (_thread.joinable()) _thread.join();
}
