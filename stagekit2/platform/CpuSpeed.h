#pragma once
// The processor's clock, measured: cycles counted across a busy wait of a
// known length on the monotonic clock, less the cost of the measuring itself.
namespace Platform {

// MHz; 0 when repetitions or ms is 0, or the processor has no cycle counter.
// The priorities of the original platform's call are not raised here: a busy
// wait of a few tens of milliseconds is measured well enough without them.
unsigned int MeasureCpuSpeed(unsigned int repetitions, unsigned int ms);

}  // namespace Platform
