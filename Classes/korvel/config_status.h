#pragma once

#include <string>
#include <utility>

namespace korvel {

// Whether a machine configuration was accepted; when not, which list and position are wrong.
class config_status {
  public:
    static config_status accepted() { return config_status(); }
    static config_status refused(std::string why) { return config_status(std::move(why)); }

    bool ok() const { return _message.empty(); }
    const std::string& message() const { return _message; }

  private:
    config_status() = default;
    explicit config_status(std::string why) : _message(std::move(why)) {}
    std::string _message;
};

}  // namespace korvel
