// Binds the plug-in's host operations to a host table for the life of a scope.
#pragma once

#include "host/host_interface.h"
#include "vestaro/host_binding.h"

namespace vestaro::fake {

class BoundHost {
public:
    explicit BoundHost(const VestaroHostTable& table) { bindHost(&table); }
    ~BoundHost() { bindHost(nullptr); }
    BoundHost(const BoundHost&) = delete;
    BoundHost& operator=(const BoundHost&) = delete;
};

}  // namespace vestaro::fake
