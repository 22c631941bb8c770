#pragma once
// Small helpers the rule, link, subset and compatibility windows share: the busy flag a window
// sets while it changes its own controls, and (through StoreFailure.h) the message a store error gives.

#include "common/Questions.h"
#include "common/Result.h"
#include "screens/widgets/StoreFailure.h"
#include "screens/widgets/WaitPointer.h"

namespace veltrano {

// The flag is 1 while it lives; the value before comes back afterwards.
class BusyFlag {
public:
    explicit BusyFlag(int& flag) : m_flag(flag), m_before(flag) { m_flag = 1; }
    ~BusyFlag() { m_flag = m_before; }
    BusyFlag(const BusyFlag&) = delete;
    BusyFlag& operator=(const BusyFlag&) = delete;

private:
    int& m_flag;
    int m_before;
};

}  // namespace veltrano
