// What a child engine writes back to the match runner, fed to the exchange that pairs
// answers with commands. Input byte k (before the first line feed) chooses how the run
// goes: send a command, give up its wait, or read the next piece of the engine's output.
// A response is taken only for the command awaited, and what is kept stays bounded.
#include "fuzz_support.h"
#include "gtp/engine_process.h"

FUZZ_TARGET {
  using namespace wb;
  std::string_view in(reinterpret_cast<const char*>(data), size);
  const size_t cut = in.find('\n');
  const std::string_view plan =
      cut == std::string_view::npos ? std::string_view() : in.substr(0, cut);
  std::string_view output = cut == std::string_view::npos ? in : in.substr(cut + 1);
  GtpExchange exchange;
  exchange.setNotes(nullptr, "fuzz");
  bool awaiting = false;
  for (size_t step = 0; step < plan.size() + output.size() && step < 4096; step++) {
    const unsigned char op = step < plan.size() ? static_cast<unsigned char>(plan[step]) : 0;
    if (!awaiting || op % 7 == 1) {
      const std::string line = exchange.begin("genmove b");
      FUZZ_CHECK(!line.empty() && line.back() == '\n');
      awaiting = true;
    } else if (op % 7 == 2) {
      exchange.giveUp();
      awaiting = false;
      continue;
    } else {
      const size_t piece = std::min<size_t>(output.size(), 1 + op % 64);
      exchange.feed(output.data(), piece);
      output.remove_prefix(piece);
    }
    GtpResponse r;
    std::string why;
    const GtpExchange::Step s = exchange.next(r, why);
    if (s == GtpExchange::Step::Broken) {
      FUZZ_CHECK(!why.empty());
      exchange.reset();
      awaiting = false;
    } else if (s == GtpExchange::Step::Answer) {
      awaiting = false;
    }
    if (output.empty() && step >= plan.size()) break;
  }
}
