#pragma once

// The chest game over the store's screen: a loaded player record with given amounts, the asset pack
// with no sheet loaded beforehand (so the game has to load every sheet it shows), a scripted draw.

#include <gtest/gtest.h>

#include <string>

#include "LedgerCheck.h"
#include "ScriptedDraw.h"
#include "StoreFixture.h"
#include "games/chest/CGame.h"
#include "games/chest/Chestbox.h"
#include "stage/sprites/Sprite.h"
#include "stage/sprites/SpriteFrameCache.h"
#include "utils/Util.h"

class ChestFixture : public StoreFixture {
  protected:
    static constexpr float kLanded = 2.0f;  // the drop, its bounces and the glow

    void SetUp() override {
        StoreFixture::SetUp();
        stage::SpriteFrameCache::getInstance()->removeSpriteFrames();
    }

    void TearDown() override {
        Dispather::reset("umeng_on_event");
        StoreFixture::TearDown();
    }

    void store(const char* key, int value) {
        defaults()->setStringForKey(key, std::to_string(value));
        defaults()->flush();
    }

    // The game with its first chest landed.
    CGame* open(const ScriptedDraw& luck) {
        CGame* game = CGame::create();
        game->setDraw(luck.draw());
        scene->addChild(game);
        harness.advanceSeconds(kLanded);
        return game;
    }

    void tapChest(CGame* game) { tapOn(game->getChest()->getChest()); }

    int chestEntries() const {
        int n = 0;
        for (const LedgerEntry& entry : datatest::wholeLedger())
            if (entry.reason == "chest") ++n;
        return n;
    }

    // What the next start of the game reads.
    int storedAfterRestart(const char* key) {
        stage::UserDefault::reset();
        return static_cast<int>(Util::atollEx(defaults()->getStringForKey(key, "")));
    }
};
