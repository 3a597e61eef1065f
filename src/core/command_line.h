#pragma once
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace wb {

// The command line of one program, read by CLI11 with the same conventions for all of
// them: --help prints the options on standard output and ends with status 0, --version
// prints "PROGRAM VERSION" the same way, and an unknown option, a missing value or a bad
// value ends with one line saying what is wrong on standard error and status 2.
//
// Options are declared by name ("--seed") with the variable they fill; a value is
// checked before anything is stored, so a program never runs on a half-read number.
class CommandLine {
 public:
  // How the options are written. OneDash: "-games 10", the convention of GTP match
  // tools; "--games 10" is understood as well.
  enum class Dashes { Two, OneDash };

  CommandLine(std::string program, std::string summary, Dashes dashes = Dashes::Two);
  ~CommandLine();
  CommandLine(const CommandLine&) = delete;
  CommandLine& operator=(const CommandLine&) = delete;

  // A value taken as written. `value` names it in the help ("FILE", "CMD").
  CommandLine& text(const std::string& name, std::string& target, const std::string& value,
                    const std::string& help);
  CommandLine& text(const std::string& name, std::optional<std::string>& target,
                    const std::string& value, const std::string& help);
  // One of the given words.
  CommandLine& choice(const std::string& name, std::string& target,
                      const std::vector<std::string>& words, const std::string& help);
  // A whole decimal number from lo to hi.
  template <class T>
  CommandLine& whole(const std::string& name, T& target, int64_t lo, int64_t hi,
                     const std::string& value, const std::string& help) {
    return addWhole(name, lo, hi, value, help,
                    [&target](int64_t v) { target = static_cast<T>(v); });
  }
  template <class T>
  CommandLine& whole(const std::string& name, std::optional<T>& target, int64_t lo, int64_t hi,
                     const std::string& value, const std::string& help) {
    return addWhole(name, lo, hi, value, help,
                    [&target](int64_t v) { target = static_cast<T>(v); });
  }
  // A finite decimal number from lo to hi ("6.5", "-0.5", "1e3").
  CommandLine& decimal(const std::string& name, double& target, double lo, double hi,
                       const std::string& value, const std::string& help);
  // An option without a value.
  CommandLine& flag(const std::string& name, bool& target, const std::string& help);

  // An option that may be given many times. `take` gets each value, in command-line order
  // together with the words of `words` (below); it returns false after writing the reason
  // to the stream it is given, which stops the program with status 2.
  using Take = std::function<bool(const std::string& value, std::ostream& err)>;
  CommandLine& each(const std::string& name, const std::string& value, const std::string& help,
                    Take take);
  // The words that are not options, each given to `take` in order.
  CommandLine& words(const std::string& name, const std::string& help, Take take);

  // `name` may only be given together with `other`.
  CommandLine& needs(const std::string& name, const std::string& other);

  // Options read by a library after this command line (Qt's "-platform NAME", "-reverse"):
  // accepted with one dash or two and left in argv; the help leaves them to the footer.
  CommandLine& passOn(const std::vector<std::string>& withValue,
                      const std::vector<std::string>& flags);

  // Text printed after the options in the help.
  CommandLine& footer(const std::string& text);

  // Reads argv. Nothing when the program goes on; else the exit status, after printing
  // the help or the version on `out` (0) or the reason on `err` (2).
  std::optional<int> parse(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
  // The same for the words after the program name.
  std::optional<int> parse(const std::vector<std::string>& args, std::ostream& out,
                           std::ostream& err);

  // What --help prints.
  std::string help() const;

 private:
  CommandLine& addWhole(const std::string& name, int64_t lo, int64_t hi, const std::string& value,
                        const std::string& help, std::function<void(int64_t)> store);

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace wb
