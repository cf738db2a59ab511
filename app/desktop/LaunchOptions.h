#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What one run of the game binary was asked to do, as read from its command line.
struct LaunchOptions {
    bool headless = false;
    unsigned frames = 0;  // 0: no frame limit
    double seconds = 0;   // 0: no time limit
    int width = 960;      // device frame, pixels
    int height = 640;
    std::string dataDir;  // empty: the per-user folder
    std::string assetsDir;
    bool seedGiven = false;
    unsigned long long seed = 0;
    std::string tapsFile;
    unsigned autospin = 0;
    std::string screenshot;
    std::string logFile;
    std::string scene;                   // empty: the beginning (the configuration loading scene)
    std::string deviceId;                // empty: the desktop host's own
    int level = 0;                       // 0: as stored; else the player is raised to this level first
    std::vector<std::string> spinReels;  // a debug spin's reels, one code list per reel
    bool noDraw = false;                 // frames run, nothing is drawn
    bool checkLayout = false;  // list the layout's clashes at the last frame; 1 when one is not allowed
    bool record = false;       // print the player record and the ledger of the data folder, then exit
    bool help = false;
};
