#include "SoundWriter.h"

#include <spawn.h>
#include <sys/wait.h>

#include <sstream>
#include <stdexcept>
#include <vector>

extern char** environ;

namespace assetgen {

void SoundWriter::write(const std::string& path, const Sound& sound) const {
    // Three input channels let a chord's three plucks sound together; the output is mixed down to mono.
    // -R keeps sox's random numbers the same on every run, -D turns dithering off.
    std::vector<std::string> args = {_sox, "-R", "-D", "-c", "3",     "-r", "44100",
                                     "-n", "-c", "1",  "-r", "22050", "-C", sound.music ? "40" : "32",
                                     path};
    for (size_t i = 0; i < sound.segments.size(); ++i) {
        if (i > 0) args.push_back(":");
        std::istringstream words(sound.segments[i]);
        for (std::string word; words >> word;) args.push_back(word);
    }
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, _sox.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        throw std::runtime_error("cannot start " + _sox);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error("sox failed for " + sound.name);
    }
}

}  // namespace assetgen
