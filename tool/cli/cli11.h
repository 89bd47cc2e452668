// CLI11, as every file of the tool includes it. g++ 12 sees a null dereference in the standard
// library's string code where CLI11's string splitting inlines it: a false alarm about headers that
// are not ours, silenced for these includes alone.
#pragma once

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnull-dereference"
#include <CLI/CLI.hpp>
#pragma GCC diagnostic pop
