// Binds the plug-in's host operations to a host table for the life of a scope, for a program that
// links the plug-in's code and hosts it itself (the tool, the tests, the benchmarks).
#pragma once

#include "host/host_interface.h"
#include "vestaro/host_binding.h"

namespace vestaro {

class BoundHost {
public:
    explicit BoundHost(const VestaroHostTable& table) { bindHost(&table); }
    ~BoundHost() { bindHost(nullptr); }
    BoundHost(const BoundHost&) = delete;
    BoundHost& operator=(const BoundHost&) = delete;
};

}  // namespace vestaro
