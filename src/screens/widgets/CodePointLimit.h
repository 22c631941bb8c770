#pragma once
// A text box whose longest text is counted in code points, as the database counts the width of a
// text column, and cut only between whole letters. QLineEdit's own maximum length counts UTF-16
// units and cuts wherever it falls: a name with emoji that its column holds would be shown with
// half a letter when set into the box, and a paste would be cut through a letter.

class QLineEdit;

namespace veltrano {

// Keeps `box` to at most `codePoints` code points from now on (it becomes the box's validator):
// what arrives past that, typed, pasted or set, loses whole letters from its end until the text
// fits, so a key typed into a full box adds nothing and a long paste keeps its beginning that fits.
void LimitCodePoints(QLineEdit* box, int codePoints);

}  // namespace veltrano
