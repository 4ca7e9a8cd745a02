// The window under the desktop settings that the offscreen tests cannot have. It runs on a real X
// server in a locale that is not Chinese, once for each setting that CMake gives it: an 11 pt
// desktop font, a scaled screen or another widget style. Whatever the setting, every caption must
// show whole in its fixed-size control, in a font that gives Chinese its simplified forms.
#include <QApplication>
#include <QGlyphRun>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRawFont>
#include <QStyle>
#include <QStyleOption>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/main_window.h"

// moc cannot read the desktop interface's names, which are not ASCII, and needs nothing from it.
#ifndef Q_MOC_RUN
#include "desktop/qt_edit_box.h"
#include "desktop/testing/fake_desktop.h"
#endif

using namespace Qt::StringLiterals;

namespace zantrel {
namespace {

// What scripts/install-deps.sh installs for the captions.
const QString kChineseFamily = u"Noto Sans CJK SC"_s;

// Where a caption's ink lands when the control draws it in `area` with `alignment`, in the
// control's own coordinates and font metrics: the line is placed as QPainter places it, on a
// baseline at a whole device pixel, as hinted text is drawn.
QRectF InkOf(const QWidget& control, const QRectF& area, Qt::Alignment alignment,
             const QString& text) {
  QTextLayout layout(text, control.font(), &control);
  layout.beginLayout();
  const QTextLine line = layout.createLine();
  layout.endLayout();
  QPointF origin = area.topLeft();
  if (alignment & Qt::AlignHCenter)
    origin.rx() += (area.width() - line.naturalTextWidth()) / 2;
  if (alignment & Qt::AlignVCenter)
    origin.ry() += (area.height() - line.height()) / 2;
  const qreal scale = control.devicePixelRatioF();
  const qreal baseline = std::round((origin.y() + line.ascent()) * scale) / scale;
  const QRectF ink = QFontMetricsF(control.font(), &control).tightBoundingRect(text);
  return ink.translated(origin.x(), baseline);
}

QString CaptionOf(const QWidget& control) {
  if (const auto* group = qobject_cast<const QGroupBox*>(&control))
    return group->title();
  if (const auto* button = qobject_cast<const QPushButton*>(&control))
    return button->text();
  return qobject_cast<const QLabel*>(&control)->text();
}

QString Describe(const QRectF& rect) {
  return u"%1,%2 to %3,%4"_s.arg(rect.left()).arg(rect.top()).arg(rect.right()).arg(rect.bottom());
}

// A title is drawn above the group box's frame, and the controls inside cover what reaches them.
void CheckGroupBox(const QGroupBox& group) {
  QStyleOptionGroupBox option;
  option.initFrom(&group);
  option.text = group.title();
  option.textAlignment = group.alignment();
  option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
  const QRect label =
      group.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &group);
  const QRectF ink = InkOf(group, label, Qt::AlignLeft | group.alignment(), group.title());
  int top = group.height();
  for (const QWidget* child : group.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    top = std::min(top, child->y());
  // One pixel clear of the boxes, or the title looks cut.
  QVERIFY2(QRectF(0, 0, group.width(), top - 1).contains(ink),
           qPrintable(u"title ink %1, boxes start at y %2"_s.arg(Describe(ink)).arg(top)));
}

// A label cuts its text at its edges.
void CheckLabel(const QLabel& label) {
  const QRectF ink = InkOf(label, label.contentsRect(), label.alignment(), label.text());
  QVERIFY2(QRectF(label.contentsRect()).contains(ink),
           qPrintable(u"text ink %1 in %2"_s.arg(Describe(ink), Describe(label.contentsRect()))));
}

// A caption that reaches the button's frame reads as cramped or cut: the style's button margin
// stays free on either side.
void CheckButton(const QPushButton& button) {
  QStyleOptionButton option;
  option.initFrom(&button);
  option.text = button.text();
  const QRect contents =
      button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
  const int margin = button.style()->pixelMetric(QStyle::PM_ButtonMargin, &option, &button) / 2;
  const QRectF free = QRectF(contents).adjusted(margin, 0, -margin, 0);
  const QRectF ink = InkOf(button, contents, Qt::AlignCenter, button.text());
  QVERIFY2(free.contains(ink),
           qPrintable(u"caption ink %1 in %2"_s.arg(Describe(ink), Describe(free))));
}

}  // namespace

class DesktopSettingsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase();
  void cleanupTestCase();

  void captionsFitTheirControls_data();
  void captionsFitTheirControls();
  void captionsAreInOneChineseFont_data();
  void captionsAreInOneChineseFont();
  void listLinesAreEvenlySpaced();

 private:
  static void addCaptionRows();

  QPointer<MainWindow> m_window;
};

void DesktopSettingsTest::initTestCase() {
  qInfo("desktop: screen scale %g, font %s at %g dpi, style %s",
        QGuiApplication::primaryScreen()->devicePixelRatio(),
        qPrintable(QApplication::font().toString()),
        QGuiApplication::primaryScreen()->logicalDotsPerInch(),
        qPrintable(QApplication::style()->name()));
  m_window = new MainWindow([](MainWindow&) { return std::make_unique<testing::FakeDesktop>(); });
  m_window->show();
  QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void DesktopSettingsTest::cleanupTestCase() {
  delete m_window;
}

void DesktopSettingsTest::addCaptionRows() {
  QTest::addColumn<QString>("name");
  for (const char* name : {"分组框1", "分组框2", "分组框3", "按钮1", "按钮2", "按钮_导入",
                           "按钮_导出", "按钮3", "按钮4", "标签1", "标签2"})
    QTest::newRow(name) << QString::fromUtf8(name);
}

void DesktopSettingsTest::captionsFitTheirControls_data() {
  addCaptionRows();
}

void DesktopSettingsTest::captionsFitTheirControls() {
  QFETCH(QString, name);
  const QWidget* control = m_window->findChild<QWidget*>(name);
  QVERIFY(control);
  if (const auto* group = qobject_cast<const QGroupBox*>(control))
    CheckGroupBox(*group);
  else if (const auto* button = qobject_cast<const QPushButton*>(control))
    CheckButton(*button);
  else
    CheckLabel(*qobject_cast<const QLabel*>(control));
  if (QTest::currentTestFailed())
    return;
  // Nor is it smaller: the font is the window's 12 pixels, which the screen's scale factor scales
  // with the window.
  QCOMPARE(control->fontInfo().pixelSize(), 12);
}

void DesktopSettingsTest::captionsAreInOneChineseFont_data() {
  addCaptionRows();
}

// A font picked for Chinese by the locale would be a Japanese one here, with its own glyph forms
// for the same characters; and a caption whose letters come from another font than its Chinese
// sits unevenly on its line.
void DesktopSettingsTest::captionsAreInOneChineseFont() {
  QFETCH(QString, name);
  const QWidget* control = m_window->findChild<QWidget*>(name);
  QTextLayout layout(CaptionOf(*control), control->font(), control);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  QStringList families;
  for (const QGlyphRun& run : layout.glyphRuns()) {
    if (!families.contains(run.rawFont().familyName()))
      families << run.rawFont().familyName();
  }
  QCOMPARE(families, QStringList{kChineseFamily});
}

void DesktopSettingsTest::listLinesAreEvenlySpaced() {
  QtEditBox& list = m_window->box(Box::编辑框2);
  list.setPlainText(u"Hello traveller\n你好旅行者\n“火焰之剑”：100%"_s);
  QList<qreal> heights;
  for (QTextBlock line = list.document()->begin(); line.isValid(); line = line.next()) {
    list.document()->documentLayout()->blockBoundingRect(line);  // lays the line out
    heights << line.layout()->lineAt(0).height();
  }
  QCOMPARE(heights, QList<qreal>(3, heights.first()));
}

}  // namespace zantrel

QTEST_MAIN(zantrel::DesktopSettingsTest)
#include "desktop_settings_test.moc"
