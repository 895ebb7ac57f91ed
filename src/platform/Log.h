// The engine's debug log and the framework's development log. Lines go to whatever sinks are
// attached (console, file, a test's capture); a log that is switched off drops its lines.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Event.h"

namespace platform {

class Log {
public:
    explicit Log(std::string name, bool enabled);
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void Write(std::string_view line);
    // "TAG: line", the form module log lines take ("SAVE: ...", "LEVEL: ...").
    void Write(std::string_view tag, std::string_view line);

    bool Enabled() const { return enabled_; }
    void Enabled(bool on) { enabled_ = on; }

    void ToConsole(bool on);
    // Appends to this file from now on; returns false (and keeps logging elsewhere) if it cannot.
    bool ToFile(const std::filesystem::path& file);
    // Opens the file of ToFile again: once its dir was deleted and made again, lines written to
    // the old, unlinked file would reach no one.
    bool ReopenFile();

    // Every written line also reaches these listeners; tests capture lines this way.
    Event<std::string_view> LineWritten;

private:
    struct Backend;
    std::string name_;
    bool enabled_;
    std::filesystem::path file_;
    std::unique_ptr<Backend> backend_;
};

// Process-wide, as an engine's log is: the debug log is on, the development log off by default.
Log& DebugLog();
Log& DevLog();

}  // namespace platform
