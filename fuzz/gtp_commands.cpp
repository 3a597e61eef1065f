// The GTP command reader of workbench-gtp: the input is what a controller sends on
// standard input. Every response must be a whole "= ..." or "? ..." block ending in an
// empty line, and the game must stay a legal position. An input is sent up to the line
// of its third command naming "genmove": each runs the whole move generator, which
// costs more than all the rest, and a third adds nothing the reader has not met.
#include <cstdio>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "gtp/gtp_engine.h"

FUZZ_TARGET {
  using namespace wb;
  std::string_view whole(reinterpret_cast<const char*>(data), size);
  size_t cut = whole.size();
  size_t third = whole.find("genmove");
  for (int n = 1; n < 3 && third != std::string_view::npos; n++)
    third = whole.find("genmove", third + 1);
  if (third != std::string_view::npos) {
    const size_t lineStart = whole.rfind('\n', third);
    cut = lineStart == std::string_view::npos ? 0 : lineStart + 1;
  }
  std::string input(whole.substr(0, cut));
  Rng rng;
  rng.seed(1);
  GtpEngine engine(std::make_unique<GeneratorPlayer>(rng), rng, "generator");
  char* out = nullptr;
  size_t outSize = 0;
  std::FILE* fin = fmemopen(input.data(), input.size() ? input.size() : 1, "r");
  std::FILE* fout = open_memstream(&out, &outSize);
  FUZZ_CHECK(fin && fout);
  if (input.empty()) std::fgetc(fin);  // fmemopen needs a size of 1: skip its one byte
  FUZZ_CHECK(runGtp(fin, fout, engine) == 0);
  std::fclose(fin);
  std::fclose(fout);
  const std::string text(out, outSize);
  std::free(out);
  size_t at = 0;
  while (at < text.size()) {
    FUZZ_CHECK(text[at] == '=' || text[at] == '?');
    const size_t end = text.find("\n\n", at);
    FUZZ_CHECK(end != std::string::npos);
    for (size_t i = at; i < end; i++) FUZZ_CHECK(text[i] != '\0');
    at = end + 2;
  }
  std::string why;
  FUZZ_CHECK(engine.game().board().checkConsistency(&why));
}
