// Writes Apple XML property lists, the container of sprite sheets and particle files.
#pragma once

#include <string>

namespace assetgen {

class PlistWriter {
  public:
    PlistWriter();
    void beginDict(const std::string& key = "");  // key is used when the dict is a member of a dict
    void endDict();
    void string(const std::string& key, const std::string& value);
    void integer(const std::string& key, long long value);
    void real(const std::string& key, const std::string& value);
    void boolean(const std::string& key, bool value);
    std::string finish();

    static std::string escape(const std::string& text);

  private:
    void indent();
    void key(const std::string& name);
    std::string _out;
    int _depth = 0;
};

}  // namespace assetgen
