#pragma once

// The lobby's headless scene over a private data centre, standing in for the game scene: the player
// record is in the store, the random draws are seeded, and the ledger and cloud pushes can be read.

#include <cstdlib>
#include <string>
#include <vector>

#include "../../lobby/LobbyFixture.h"
#include "data/Ledger.h"
#include "stage/render/TextureCache.h"
#include "utils/Util.h"

class SideFixture : public LobbyFixture {
  protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        setPlayer(100000, 0);
        srand48(1234);
    }
    void TearDown() override {
        stage::TextureCache::getInstance()->removeAllTextures();
        LobbyFixture::TearDown();
    }

    // The player record as the store holds it, read into the data centre.
    void setPlayer(int64_t chips, int64_t xp) {
        UserDefaultSQL* store = UserDefaultSQL::getInstance();
        store->setIntegerForKey("transfers", 2);
        store->setStringForKey("chips", Util::int2Str(chips));
        store->setStringForKey("exp", Util::int2Str(xp));
        store->setStringForKey("gems", "10");
        store->setStringForKey("time", "0");
        centre->_read();
    }

    // What a restart of the game would find.
    int64_t storedChips() { return Util::atollEx(UserDefaultSQL::getInstance()->getStringForKey("chips", "")); }

    int soundsNamed(const std::string& name) const {
        int n = 0;
        for (const stage::AudioRecord& r : audio->recordsOf(stage::AudioRecord::Kind::PlayEffect))
            if (r.name == name || r.name == name + ".mp3") ++n;
        return n;
    }
    bool logged(const std::string& text) const { return logs->contains(text); }
    size_t cloudSaves() const { return logs->count("name:saveGameData"); }
    // The ledger's entries of that reason, oldest first.
    static std::vector<LedgerEntry> entriesOf(const std::string& reason) {
        std::vector<LedgerEntry> found;
        for (const LedgerEntry& entry : Ledger::latest(Ledger::kKept))
            if (entry.reason == reason) found.push_back(entry);
        return found;
    }
};
