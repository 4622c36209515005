// Restores an environment variable on the way out, optionally setting it for the meantime.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace qeltest {

class ScopedEnv {
public:
    // Only remembers the variable; the test sets it as it likes.
    explicit ScopedEnv(const char* name_) : name(name_) {
        if (const char* old = std::getenv(name)) saved = old;
    }
    // Remembers the variable and sets it to `value`.
    ScopedEnv(const char* name_, const std::string& value) : ScopedEnv(name_) { setenv(name, value.c_str(), 1); }
    ~ScopedEnv() {
        if (saved) setenv(name, saved->c_str(), 1);
        else unsetenv(name);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name;
    std::optional<std::string> saved;
};

}  // namespace qeltest
