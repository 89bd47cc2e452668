// Each figure's benchmarks, registered with Google Benchmark, and the figures they feed into the
// closing table.
#pragma once

#include "bench_game.h"
#include "summary.h"

namespace vestaro::bench {

// blit of one 144 x 48 strip with mask 0, against memcpy of the same 48 rows.
void registerMaskedCopy(Summary& summary, const BenchGame& game);

// mirrorPoses of 32 poses, against memcpy of the same bytes.
void registerMirror(Summary& summary, const BenchGame& game);

// applyWardrobe for the party, against decoding the sheet files it loads and nothing else.
void registerWardrobePass(Summary& summary, const BenchGame& game);

// Loading a 100,000-row rule file, against reading the same file line by line.
void registerRuleLoading(Summary& summary);

// The pass, and its walk over the rules, with 10 to 10,000 rules in the store.
void registerRuleScaling(Summary& summary, const BenchGame& game);

}  // namespace vestaro::bench
