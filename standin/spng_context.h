// A libspng context that frees itself: the PNG reader's and the PNG writer's.
#pragma once

#include <memory>

#include <spng.h>

namespace vestaro::standin {

struct SpngContextFree {
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};
using SpngContext = std::unique_ptr<spng_ctx, SpngContextFree>;

}  // namespace vestaro::standin
