#pragma once
// The processor time a benchmark and the processes it started have used:
// itself, the children it has reaped, and the children still running (the
// simulator workers, which live as long as their pool).

namespace corvant::bench {

double ProcessTreeCpuSeconds();

}  // namespace corvant::bench
