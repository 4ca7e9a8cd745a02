// The window as both faces build it: its caption, size and frame, and each control's kind,
// parent, place, text, styles and turn in the tab order, declared once. The Qt window on Linux and
// the Win32 window on Windows only read it, so that the two cannot drift apart. Places are in
// pixels at 96 DPI, relative to the parent: the window's client area for the group boxes, the
// group box's top-left corner for the controls inside one. Texts are UTF-8.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace zantrel::layout {

struct Window {
  std::string_view caption;
  // Frame and title bar included.
  int outerWidth;
  int outerHeight;
  // The one font of the window and every control: the sizes and places are fixed in pixels, so
  // its size is too.
  int fontPixels;
  // The frame is fixed, with a system menu; these are the title bar's other buttons.
  bool minimiseButton;
  bool maximiseButton;
};

inline constexpr Window kWindow = {"Zantrel", 834, 566, 12, true, false};

enum class Control {
  分组框1,
  编辑框1,
  通用对话框1,
  分组框2,
  编辑框2,
  按钮1,
  按钮2,
  标签1,
  分组框3,
  编辑框3,
  按钮_导入,
  按钮_导出,
  按钮3,
  按钮4,
  标签2,
};

enum class Kind { GroupBox, EditBox, FileDialog, Button, Label };

struct Rect {
  int left;
  int top;
  int width;
  int height;
};

struct Rgb {
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;
};

// The edit boxes differ only in these; every one has a vertical scroll bar.
struct EditStyle {
  // Long lines wrap at the box's width and add no line break; otherwise they scroll sideways,
  // with a horizontal scroll bar, so that one line stays one entry of a list.
  bool wraps;
  // The selection stays shown while the focus is elsewhere.
  bool keepsSelection;
};

struct ControlEntry {
  Control control;
  std::string_view name;
  Kind kind;
  // None for the window itself.
  std::optional<Control> parent;
  // The file dialog component has none: it is never shown.
  Rect place;
  // A caption, or an edit box's text at the start.
  std::string_view text;
  EditStyle edit;
  // The labels' text is red; the others take the platform's.
  std::optional<Rgb> textColour;
};

inline constexpr Rgb kRed = {255, 0, 0};
inline constexpr EditStyle kNoEdit = {false, false};

// In the window's list order, which is also the order in which they are created.
inline constexpr std::array<ControlEntry, 15> kControls = {{
    {Control::分组框1,
     "分组框1",
     Kind::GroupBox,
     std::nullopt,
     {0, 8, 824, 184},
     "steps1 粘贴获取的源码  重要提示：先在不修改任何字符串的情况下编译一次试下能否通过",
     kNoEdit,
     std::nullopt},
    {Control::编辑框1,
     "编辑框1",
     Kind::EditBox,
     Control::分组框1,
     {3, 16, 813, 160},
     "",
     {true, false},
     std::nullopt},
    {Control::通用对话框1,
     "通用对话框1",
     Kind::FileDialog,
     Control::分组框1,
     {0, 0, 0, 0},
     "",
     kNoEdit,
     std::nullopt},
    {Control::分组框2,
     "分组框2",
     Kind::GroupBox,
     std::nullopt,
     {6, 192, 290, 344},
     "steps 提取字符串",
     kNoEdit,
     std::nullopt},
    {Control::编辑框2,
     "编辑框2",
     Kind::EditBox,
     Control::分组框2,
     {5, 18, 269, 255},
     "",
     {false, false},
     std::nullopt},
    {Control::按钮1,
     "按钮1",
     Kind::Button,
     Control::分组框2,
     {20, 280, 88, 32},
     "提取字符串",
     kNoEdit,
     std::nullopt},
    {Control::按钮2,
     "按钮2",
     Kind::Button,
     Control::分组框2,
     {162, 280, 88, 32},
     "复制全部",
     kNoEdit,
     std::nullopt},
    {Control::标签1,
     "标签1",
     Kind::Label,
     Control::分组框2,
     {10, 320, 272, 16},
     "提示：提取完成后删除框内不需要翻译的文本",
     kNoEdit,
     kRed},
    {Control::分组框3,
     "分组框3",
     Kind::GroupBox,
     std::nullopt,
     {304, 192, 520, 344},
     "steps3 粘贴互翻译匹配文本 提示：看好格式",
     kNoEdit,
     std::nullopt},
    // The example shows the user the line format of a translation list.
    {Control::编辑框3,
     "编辑框3",
     Kind::EditBox,
     Control::分组框3,
     {5, 18, 507, 256},
     "\"this 's an example\"---\"这是一个例子\"\r\n"
     "\"every row is in this format\"---\"每一行都是这种格式\"",
     {false, true},
     std::nullopt},
    // The four buttons' tops differ by a pixel, as drawn.
    {Control::按钮_导入,
     "按钮_导入",
     Kind::Button,
     Control::分组框3,
     {16, 280, 88, 32},
     "导入翻译文本",
     kNoEdit,
     std::nullopt},
    {Control::按钮_导出,
     "按钮_导出",
     Kind::Button,
     Control::分组框3,
     {146, 281, 88, 32},
     "导出翻译文本",
     kNoEdit,
     std::nullopt},
    {Control::按钮3,
     "按钮3",
     Kind::Button,
     Control::分组框3,
     {276, 279, 88, 32},
     "复制全部",
     kNoEdit,
     std::nullopt},
    {Control::按钮4,
     "按钮4",
     Kind::Button,
     Control::分组框3,
     {408, 280, 88, 32},
     "汉化字符串",
     kNoEdit,
     std::nullopt},
    {Control::标签2,
     "标签2",
     Kind::Label,
     Control::分组框3,
     {11, 320, 472, 16},
     "提示：一定要注意示例格式及标点符号 特别是全角引号（“”） 100%会出错",
     kNoEdit,
     kRed},
}};

// The keyboard's round of the tab stops, Tab going forward and Shift+Tab back, the last wrapping
// to the first. The translation box sits between the two buttons of the extraction area.
inline constexpr std::array<Control, 9> kTabOrder = {
    Control::编辑框1, Control::编辑框2,   Control::按钮1,     Control::编辑框3, Control::按钮2,
    Control::按钮3,   Control::按钮_导入, Control::按钮_导出, Control::按钮4};

namespace detail {
constexpr bool InControlOrder() {
  for (std::size_t i = 0; i < kControls.size(); ++i) {
    if (static_cast<std::size_t>(kControls[i].control) != i)
      return false;
  }
  return true;
}
}  // namespace detail
static_assert(detail::InControlOrder(), "Entry() finds a control at its enumerator's index");

[[nodiscard]] constexpr const ControlEntry& Entry(Control control) {
  return kControls[static_cast<std::size_t>(control)];
}

}  // namespace zantrel::layout
