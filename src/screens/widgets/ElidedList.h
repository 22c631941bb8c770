#pragma once
// A drop-down list whose closed box shows a long entry cut after its last whole letter that fits,
// with an ellipsis, instead of clipping a letter at the box's edge. The entry itself is unchanged.

class QComboBox;

namespace veltrano {

// Makes `list` draw its current entry elided at the right; the list keeps its texts and its style.
void ElideCurrentEntry(QComboBox* list);

}  // namespace veltrano
