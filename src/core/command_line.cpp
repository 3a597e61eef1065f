/*
 * Builds a command line on one CLI::App: the declaring methods register options on it, and parse()
 * runs them over the given words. Named options are registered under two dashes. Names that may
 * also be written with one dash are kept in a set, which parse() uses to rewrite the words before
 * CLI11 sees them, and the formatter uses to turn the names back in the help. CLI11 fills the
 * caller's variables through references, so they must outlive the parse. Values of each() and
 * words() reach their callbacks in a second pass, once CLI11 has accepted the whole line.
 */
#include "core/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <map>
#include <ostream>
#include <set>
#include <sstream>

#include "core/version.h"

namespace wb {

namespace {

// "--seed" and "-seed" both give "seed"; a name without dashes comes back whole.
std::string bare(const std::string& name) {
  size_t i = 0;
  while (i < name.size() && name[i] == '-') i++;
  return name.substr(i);
}

// Help texts are wrapped to fit 80 columns beside the option names.
constexpr size_t kNameColumns = 26;
constexpr size_t kLineColumns = 80;

// The text with line breaks between words so that no line is longer than `width`.
std::string wrap(const std::string& text, size_t width) {
  // Reading word by word also turns line breaks and runs of spaces in the text into single spaces.
  // At width 10, "aaa bbbb cccc" breaks before "cccc", since 8 + 1 + 4 is 13. A word longer than
  // the width is not split but gets a line of its own.
  std::string out, line;
  std::istringstream words(text);
  for (std::string word; words >> word;) {
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      out += line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  return out + line;
}

// The help column is 80 - 26 = 54 characters wide.
std::string wrapHelp(const std::string& help) { return wrap(help, kLineColumns - kNameColumns); }

// CLI11's "--seed: 1 required N missing" said plainly.
std::string plainMessage(const std::string& what) {
  // In "--seed: 1 required N missing" the colon is at 6, the type starts at 19 and has 28 - 8 - 19
  // = 1 character, which gives "--seed needs a value (N)". Messages of another shape pass through
  // unchanged.
  const size_t colon = what.find(": 1 required ");
  if (colon != std::string::npos && what.size() > 8 &&
      what.compare(what.size() - 8, 8, " missing") == 0) {
    const size_t type = colon + std::string(": 1 required ").size();
    return what.substr(0, colon) + " needs a value (" + what.substr(type, what.size() - 8 - type) +
           ")";
  }
  return what;
}

// The words of a text with "--NAME" written "-NAME" for the names in `oneDash`.
std::string withOneDash(const std::string& text, const std::set<std::string>& oneDash) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    // Two dashes right after a letter or digit are inside a word, not the start of an option name.
    if (text.compare(i, 2, "--") == 0 &&
        (i == 0 || !std::isalnum(static_cast<unsigned char>(text[i - 1])))) {
      size_t end = i + 2;
      while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) ||
                                   text[end] == '-' || text[end] == '_'))
        end++;
      // The whole name has to match: with "games" in the set, "--games" becomes "-games" but
      // "--games-x" stays as it is.
      if (oneDash.count(text.substr(i + 2, end - i - 2))) {
        out += text.substr(i + 1, end - i - 1);
        i = end;
        continue;
      }
    }
    out += text[i++];
  }
  return out;
}

// The help lists options that are written with one dash that way.
class OneDashFormatter : public CLI::Formatter {
 public:
  explicit OneDashFormatter(const std::set<std::string>& oneDash) : oneDash_(oneDash) {}
  std::string make_option_name(const CLI::Option* opt, bool positional) const override {
    const std::string names = CLI::Formatter::make_option_name(opt, positional);
    return positional ? names : withOneDash(names, oneDash_);
  }
  std::string make_usage(const CLI::App* app, std::string name) const override {
    return withOneDash(CLI::Formatter::make_usage(app, std::move(name)), oneDash_);
  }

 private:
  // A reference, not a copy: the formatter is made before the options are declared, and names
  // added to the set later must show in the help too.
  const std::set<std::string>& oneDash_;
};

// Checks a whole decimal number from lo to hi; the reason when it is not one.
std::string checkWhole(const std::string& s, int64_t lo, int64_t hi) {
  const std::string why =
      s + " is not a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
  // 20 characters are enough for the longest int64_t, the lowest one with its sign. Leading space
  // is refused here because strtoll would skip it.
  if (s.empty() || s.size() > 20 || std::isspace(static_cast<unsigned char>(s[0]))) return why;
  errno = 0;
  char* end = nullptr;
  const long long v = std::strtoll(s.c_str(), &end, 10);
  // Characters left over refuse "12x", and also a lone "-", where nothing is read. ERANGE must be
  // checked by itself, since strtoll then returns the nearest limit, which may lie within lo to
  // hi.
  if (*end != '\0' || errno == ERANGE || v < lo || v > hi) return why;
  return {};
}

std::string checkDecimal(const std::string& s, double lo, double hi) {
  std::ostringstream why;
  why << s << " is not a number from " << lo << " to " << hi;
  if (s.empty() || std::isspace(static_cast<unsigned char>(s[0]))) return why.str();
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  // strtod reads "nan" and "inf" as numbers. NaN would pass both range comparisons, as each is
  // false for it, so isfinite has to refuse it.
  if (*end != '\0' || !std::isfinite(v) || v < lo || v > hi) return why.str();
  return {};
}

}  // namespace

struct CommandLine::Impl {
  Impl(std::string programName, std::string summary, Dashes d)
      : program(std::move(programName)), dashes(d), app(wrap(summary, kLineColumns - 2), program) {}

  // The CLI11 name of an option declared as "--name" or "-name"; an option written with one
  // dash is also remembered as such.
  std::string declare(const std::string& name) {
    const std::string b = bare(name);
    if (dashes == Dashes::OneDash) oneDash.insert(b);
    return "--" + b;
  }

  // Finds an option declared earlier, written with any number of dashes; an undeclared name is a
  // mistake in the program and throws.
  CLI::Option* find(const std::string& name) {
    CLI::Option* opt = app.get_option_no_throw("--" + bare(name));
    if (!opt) throw std::logic_error("no option " + name);
    return opt;
  }

  // Must stay declared before app: members are initialised in this order, and app's initialiser
  // reads program.
  std::string program;
  Dashes dashes;
  CLI::App app;
  std::set<std::string> oneDash;  // options written with one dash (without their dashes)
  std::vector<std::pair<CLI::Option*, Take>> ordered;
  // Values of the options read by another (never used here).
  std::vector<std::unique_ptr<std::string>> passedOn;
  // Both lists hold pointers because CLI11 keeps a reference to each value, which must stay valid
  // while the vectors grow.
  std::vector<std::unique_ptr<bool>> passedFlags;
};

CommandLine::CommandLine(std::string program, std::string summary, Dashes dashes)
    : impl_(std::make_unique<Impl>(std::move(program), std::move(summary), dashes)) {
  CLI::App& app = impl_->app;
  app.set_help_flag("-h,--help", "Print this help and exit");
  app.set_version_flag("--version", impl_->program + " " + kVersion,
                       "Print the program's name and version and exit");
  // These two are not registered through declare(), so their names are added by hand for "-help"
  // and "-version" to be understood.
  if (dashes == Dashes::OneDash) impl_->oneDash.insert({"help", "version"});
  app.formatter(std::make_shared<OneDashFormatter>(impl_->oneDash));
  // The width belongs to the formatter, so it is set after the formatter has been replaced.
  app.get_formatter()->column_width(kNameColumns);
}

// Defined here because the unique_ptr can only delete Impl where it is a complete type.
CommandLine::~CommandLine() = default;

CommandLine& CommandLine::text(const std::string& name, std::string& target,
                               const std::string& value, const std::string& help) {
  // With TakeLast a repeated option is no error: the last value given is stored.
  impl_->app.add_option(impl_->declare(name), target, wrapHelp(help))
      ->type_name(value)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  return *this;
}

CommandLine& CommandLine::text(const std::string& name, std::optional<std::string>& target,
                               const std::string& value, const std::string& help) {
  // The target is written only when the option is given, so an empty optional still tells that it
  // was absent.
  impl_->app
      .add_option_function<std::string>(
          impl_->declare(name), [&target](const std::string& v) { target = v; }, wrapHelp(help))
      ->type_name(value)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  return *this;
}

CommandLine& CommandLine::choice(const std::string& name, std::string& target,
                                 const std::vector<std::string>& words, const std::string& help) {
  std::string list;
  for (const std::string& w : words) list += (list.empty() ? "" : "|") + w;
  // The check runs during the parse, when the caller's words may be gone, so it holds copies. An
  // empty result accepts the value; other text is the error message.
  auto check = [words, list](std::string& s) -> std::string {
    if (std::find(words.begin(), words.end(), s) != words.end()) return {};
    return s + " is not one of " + list;
  };
  impl_->app.add_option(impl_->declare(name), target, wrapHelp(help))
      ->type_name(list)
      ->check(CLI::Validator(check, "", ""))
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  return *this;
}

// CLI11 runs the check before the callback, so the second strtoll cannot fail and `store` only
// sees numbers from lo to hi. Both bounds must fit the type that whole() casts to.
CommandLine& CommandLine::addWhole(const std::string& name, int64_t lo, int64_t hi,
                                   const std::string& value, const std::string& help,
                                   std::function<void(int64_t)> store) {
  auto check = [lo, hi](std::string& s) { return checkWhole(s, lo, hi); };
  impl_->app
      .add_option_function<std::string>(
          impl_->declare(name),
          [store = std::move(store)](const std::string& v) {
            store(std::strtoll(v.c_str(), nullptr, 10));
          },
          wrapHelp(help))
      ->type_name(value)
      ->check(CLI::Validator(check, "", ""))
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  return *this;
}

CommandLine& CommandLine::decimal(const std::string& name, double& target, double lo, double hi,
                                  const std::string& value, const std::string& help) {
  auto check = [lo, hi](std::string& s) { return checkDecimal(s, lo, hi); };
  impl_->app
      .add_option_function<std::string>(
          impl_->declare(name),
          [&target](const std::string& v) { target = std::strtod(v.c_str(), nullptr); },
          wrapHelp(help))
      ->type_name(value)
      ->check(CLI::Validator(check, "", ""))
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  return *this;
}

CommandLine& CommandLine::flag(const std::string& name, bool& target, const std::string& help) {
  impl_->app.add_flag(impl_->declare(name), target, wrapHelp(help));
  return *this;
}

CommandLine& CommandLine::each(const std::string& name, const std::string& value,
                               const std::string& help, Take take) {
  // No variable is bound: TakeAll keeps the value of each occurrence in the option's results,
  // where parse() picks them up.
  CLI::Option* opt = impl_->app.add_option(impl_->declare(name))
                         ->description(wrapHelp(help))
                         ->type_name(value)
                         ->expected(1)
                         ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  impl_->ordered.emplace_back(opt, std::move(take));
  return *this;
}

// The name is registered without dashes, which makes it a positional in CLI11.
CommandLine& CommandLine::words(const std::string& name, const std::string& help, Take take) {
  // The words are taken from the parse order below; the function only gives them a place.
  CLI::Option* opt = impl_->app
                         .add_option_function<std::vector<std::string>>(
                             bare(name), [](const std::vector<std::string>&) {}, wrapHelp(help))
                         ->type_name("");
  impl_->ordered.emplace_back(opt, std::move(take));
  return *this;
}

// Both options must have been declared before this call, or find() throws.
CommandLine& CommandLine::needs(const std::string& name, const std::string& other) {
  impl_->find(name)->needs(impl_->find(other));
  return *this;
}

CommandLine& CommandLine::passOn(const std::vector<std::string>& withValue,
                                 const std::vector<std::string>& flags) {
  for (const std::string& name : withValue) {
    // Added whatever `dashes` says, so these names work with one dash in programs of either style.
    impl_->oneDash.insert(bare(name));
    impl_->passedOn.push_back(std::make_unique<std::string>());
    // The empty group hides the option from the help.
    impl_->app.add_option("--" + bare(name), *impl_->passedOn.back(), "")
        ->type_name("VALUE")
        ->group("")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  }
  for (const std::string& name : flags) {
    impl_->oneDash.insert(bare(name));
    impl_->passedFlags.push_back(std::make_unique<bool>());
    impl_->app.add_flag("--" + bare(name), *impl_->passedFlags.back(), "")->group("");
  }
  return *this;
}

CommandLine& CommandLine::footer(const std::string& text) {
  impl_->app.footer(text);
  return *this;
}

std::optional<int> CommandLine::parse(int argc, const char* const* argv, std::ostream& out,
                                      std::ostream& err) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; i++) args.emplace_back(argv[i]);
  return parse(args, out, err);
}

std::optional<int> CommandLine::parse(const std::vector<std::string>& given, std::ostream& out,
                                      std::ostream& err) {
  Impl& m = *impl_;
  // "-name" of an option written with one dash is read as "--name" (CLI11 would take it
  // for the single-letter options -n -a -m -e), except where it is the value of the
  // option before it.
  std::vector<std::string> args;
  // `options` ends at a bare "--", after which words are no longer read as option names; `value`
  // says that the current word belongs to the option before it.
  bool options = true, value = false;
  for (const std::string& a : given) {
    std::string word = a;
    if (a == "--" && !value) options = false;
    const size_t eq = a.find('=');
    // "-games=10" has its "=" at 6, so the name looked up is the 5 characters "games" and the word
    // becomes "--games=10". Two-character words such as "-h" are left to CLI11.
    if (options && !value && a.size() > 2 && a[0] == '-' && a[1] != '-' &&
        m.oneDash.count(a.substr(1, eq == std::string::npos ? std::string::npos : eq - 1)))
      word = "-" + a;
    // A word that names an option taking a value, without "=VALUE", makes the next word
    // its value.
    const CLI::Option* opt = nullptr;
    if (options && !value && word.rfind("--", 0) == 0 && word.find('=') == std::string::npos)
      opt = m.app.get_option_no_throw(word);
    // A flag expects no items, so the word after it is again read as a possible option.
    value = opt && opt->get_items_expected_min() > 0;
    args.push_back(word);
  }
  std::reverse(args.begin(), args.end());  // CLI11 takes the words from the back
  const std::string helpName = m.dashes == Dashes::OneDash ? "-help" : "--help";
  // The help and version exceptions derive from ParseError, so their handlers must come before its
  // own, or asking for help would end with status 2.
  try {
    m.app.parse(args);
  } catch (const CLI::CallForHelp&) {
    out << help();
    return 0;
  } catch (const CLI::CallForAllHelp&) {
    out << help();
    return 0;
  } catch (const CLI::CallForVersion& e) {
    out << e.what() << "\n";
    return 0;
  } catch (const CLI::ParseError& e) {
    err << m.program << ": " << withOneDash(plainMessage(e.what()), m.oneDash) << "\n"
        << "Run '" << m.program << " " << helpName << "' for the options.\n";
    return 2;
  }
  // The values of repeatable options and the other words, in the order they were given.
  std::map<const CLI::Option*, size_t> taken;
  // An option appears here once for each value it received, so its nth appearance goes with its
  // nth result. For words a and b around a repeatable option with value x, the callbacks get a, x,
  // b.
  for (const CLI::Option* opt : m.app.parse_order()) {
    auto it = std::find_if(m.ordered.begin(), m.ordered.end(),
                           [opt](const auto& o) { return o.first == opt; });
    // Other options were already stored by CLI11.
    if (it == m.ordered.end()) continue;
    const size_t i = taken[opt]++;
    if (i >= opt->results().size()) continue;
    std::ostringstream why;
    // The first refusal ends the parse; what earlier callbacks did, and the variables CLI11
    // filled, stay as they are.
    if (!it->second(opt->results()[i], why)) {
      err << m.program << ": " << why.str() << "\n";
      return 2;
    }
  }
  return std::nullopt;
}

std::string CommandLine::help() const { return impl_->app.help(); }

}  // namespace wb
