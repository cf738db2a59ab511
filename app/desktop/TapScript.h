#pragma once

#include <sstream>
#include <string>
#include <vector>

// Scripted input for a run, read from a text file with one event per line:
//   TIME tap X Y            a touch down and up at (X, Y)
//   TIME tap node NAME [N]  the same on the middle of the Nth (default first) node called NAME that
//                           is on screen, in drawing order: its name, or its image's; the tap (and
//                           every later event) waits up to 10 s for the node to come on screen
//   TIME hold X Y SECONDS   a touch held that long
//   TIME hold node NAME SECONDS
//   TIME key back           the back key pressed and released
//   after SCENE             (once, before the events) TIME counts from the first frame of SCENE
// TIME is seconds from the start of the run, or from the first frame that shows SCENE (the name the
// run logs: "brimvale: scene SCENE drawn at frame F"); X and Y are points of the fixed layout area
// (1920 x 1280, origin bottom left). Blank lines and text after '#' are ignored.
class TapScript {
  public:
    enum class Kind { TAP, HOLD, KEY_BACK };
    struct Event {
        double time = 0;
        Kind kind = Kind::TAP;
        float x = 0, y = 0;
        double hold = 0;   // seconds the touch stays down (HOLD only)
        std::string node;  // when not empty, the touch goes to this node instead of (x, y)
        int nodeIndex = 1;
    };

    // False with "FILE:LINE: reason" when the file cannot be read or a line is malformed.
    static bool load(const std::string& path, TapScript* out, std::string* error);
    static bool parse(const std::string& text, TapScript* out, std::string* error);

    // Sorted by time; events at the same time keep the file's order.
    const std::vector<Event>& events() const { return _events; }
    // The scene whose first frame the times count from; empty: the start of the run.
    const std::string& startScene() const { return _startScene; }

  private:
    static bool _parseLine(const std::string& line, Event* out, std::string* reason);
    static bool _parseNode(std::istringstream& in, const std::string& verb, Event* out, std::string* reason);
    bool _parseStart(const std::string& line, std::string* reason);
    std::vector<Event> _events;
    std::string _startScene;
};
