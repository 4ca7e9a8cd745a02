// What the editor shows of an edit box, read as the box's text: the editor holds each line break as
// one paragraph separator and one position, whatever bytes the box has for it, and a break between
// pieces as one that stands for nothing.
#pragma once

#include <QStringView>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zantrel::detail {

// The editor's text `shown`, which starts at the editor position `position`, as a box text in
// UTF-16: each paragraph separator a CR LF but a break between pieces (one of `pieceBreaks`), which
// is nothing, and a zero character dropped (the editor can hold one that a box text cannot).
void AppendAsBoxText(std::u16string& text, QStringView shown, int position,
                     const std::vector<int>& pieceBreaks);

// The offset in `text` of the document position `position`, counted from `unit`, which stands at
// the position `from`: the editor keeps each line break, CR LF or a lone CR or LF, as one position,
// and a break between pieces (one of `pieceBreaks`) as one that stands for no unit.
[[nodiscard]] std::size_t UnitAt(std::u16string_view text, std::size_t unit, int from, int position,
                                 const std::vector<int>& pieceBreaks);

}  // namespace zantrel::detail
