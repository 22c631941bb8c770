#include "engine/assign/LinkChain.h"

namespace veltrano {

void WalkLinkChain(MonthSession& s) {
    auto& m = s.model;
    const int day = s.run.nCurDay;
    const int type = s.run.nCurCallType;
    const int back = m.slot(kSlotLinkBack);
    const int forward = m.slot(kSlotLinkForward);

    m.nLinkChain[0] = type;
    // Outside the window no slot carries a link: a cursor there walks no further on that side
    // (and the cube is never read beyond its days).
    const bool inWindow = day >= kFirstModelDay && day <= m.lastWindowDay();

    m.nChainBack = 0;
    for (int t = day, walking = type; inWindow && t >= kFirstModelDay; --t) {
        const int linked = m.nScheduleCube(t, back, walking);
        if (linked == 0) break;
        ++m.nChainBack;
        m.nLinkChain[-m.nChainBack] = linked;
        walking = linked;
    }

    m.nChainForward = 0;
    for (int t = day, walking = type; inWindow && t <= m.lastWindowDay(); ++t) {
        const int linked = m.nScheduleCube(t, forward, walking);
        if (linked == 0) break;
        ++m.nChainForward;
        m.nLinkChain[m.nChainForward] = linked;
        walking = linked;
    }
}

}  // namespace veltrano
