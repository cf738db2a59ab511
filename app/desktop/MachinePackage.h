#pragma once

#include <string>

// The art of machines 3 to 6 travels as a package ("ass-qdg-N-sd.zip"). Until the game fetches
// packages itself, the desktop binary unpacks the machine's package from the asset pack into the
// writable folder and adds it to the search paths, where a downloaded one would be.
class MachinePackage {
  public:
    static std::string key(int machine);  // "qdg-N-sd"
    // From the asset pack at the resource root. True when the machine needs no package or its
    // package is in place.
    static bool install(int machine);

  private:
    static bool _unpack(const std::string& zipPath, const std::string& intoDir);
    static bool _safeName(const std::string& name);
};
