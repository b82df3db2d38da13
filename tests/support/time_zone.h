#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace quillmark::test {

/// Sets the process's time zone for one scope, by a POSIX rule ("XST-14" is 14 hours east of
/// UTC), which needs no zone database; the old zone comes back at the end.
class TimeZone {
  public:
    explicit TimeZone(const char* rule) {
        if (const char* old = std::getenv("TZ")) {
            old_ = old;
        }
        Set(rule);
    }
    ~TimeZone() { Set(old_ ? old_->c_str() : nullptr); }
    TimeZone(const TimeZone&) = delete;
    TimeZone& operator=(const TimeZone&) = delete;

  private:
    static void Set(const char* rule) {
        if (rule != nullptr) {
            setenv("TZ", rule, 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    std::optional<std::string> old_;
};

}  // namespace quillmark::test
