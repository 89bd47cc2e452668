// The tool's own copy of the plug-in code reaches the stand-in host for as long as this lives:
// check's analysis and preview's rule reading call the host through the bound table.
#pragma once

#include "host/host_interface.h"
#include "standin_host.h"

namespace vestaro::tool {

class BoundHost {
public:
    explicit BoundHost(const standin::StandinHost& host) { bindHost(&host.table()); }
    ~BoundHost() { bindHost(nullptr); }
    BoundHost(const BoundHost&) = delete;
    BoundHost& operator=(const BoundHost&) = delete;
};

}  // namespace vestaro::tool
