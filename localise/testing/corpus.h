// The real mod sources (C#, UTF-8) that the end-to-end tests and the benchmarks read. They are not
// part of the repository: they come from $ZANTREL_CORPUS, else from the folder the build was
// configured with (ZANTREL_CORPUS_DIR).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zantrel::testing {

// The folder the real mod sources are read from.
[[nodiscard]] std::string CorpusFolder();

// The file's bytes; nothing when it is missing, after saying so loudly on standard error, so that
// a run without the real sources cannot pass for one with them.
[[nodiscard]] std::optional<std::string> ReadCorpusFile(std::string_view name);

}  // namespace zantrel::testing
