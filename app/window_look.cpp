#include "app/window_look.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleOptionComplex>

#include "app/window_layout.h"

using namespace Qt::StringLiterals;

namespace zantrel {
namespace {

// A Chinese font's line is much taller than its em: it leaves room above for accents on
// capitals. Fusion draws a group box's title from the top of that line, which pushes the title's
// descenders into a box placed 16 pixels below the group box's top. With the baseline one em
// down, the ink starts at the top instead, as it does in a font whose line is its em.
class FixedStyle final : public QProxyStyle {
 public:
  FixedStyle() : QProxyStyle(u"Fusion"_s) {}

  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                       const QWidget* widget) const override {
    QRect rect = QProxyStyle::subControlRect(control, option, part, widget);
    if (control == CC_GroupBox && part == SC_GroupBoxLabel && widget)
      rect.moveTop(widget->fontInfo().pixelSize() - option->fontMetrics.ascent());
    return rect;
  }
};

}  // namespace

QFont WindowFont() {
  // The Chinese families come first so that the captions never take another language's glyph
  // forms from the fallback font that the locale prefers, and so that their Latin letters sit on
  // the same lines as their Chinese.
  QStringList families = {u"Noto Sans CJK SC"_s, u"WenQuanYi Micro Hei"_s, u"WenQuanYi Zen Hei"_s,
                          u"AR PL UMing CN"_s};
  families << QApplication::font().families();
  QFont font(families);
  font.setPixelSize(layout::kWindow.fontPixels);
  return font;
}

QStyle* WindowStyle() {
  static QStyle* const style = new FixedStyle();
  return style;
}

}  // namespace zantrel
