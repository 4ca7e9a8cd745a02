// The arguments of a Google Benchmark executable that also takes --smoke.
#pragma once

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace zantrel::bench {

// Hands Google Benchmark its own flags and tells whether --smoke was among the arguments: the
// tests run each benchmark on small inputs only, so that its checks keep working.
inline bool InitializeAndTakeSmoke(int argc, char** argv) {
  bool smoke = false;
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--smoke") == 0)
      smoke = true;
    else
      args.push_back(argv[i]);
  }
  int argCount = static_cast<int>(args.size());
  benchmark::Initialize(&argCount, args.data());
  return smoke;
}

}  // namespace zantrel::bench
