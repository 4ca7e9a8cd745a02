/*
 * Checks NormaliseLineBlock against a table of inputs and expected outputs.
 */
#include "localise/normalise_line_block.h"

#include <gtest/gtest.h>

namespace zantrel {
namespace {

// The uneven cases pin down the regex: "a\n\rb" loses both bytes, trailing CR LF pairs leave a CR,
// leading ones an LF, and the last two show that non-ASCII bytes pass through.
TEST(NormaliseLineBlock, DropsOneBreakAtEachEndAndBlankLineBreaks) {
  struct Case {
    std::string_view in;
    std::string_view out;
  } cases[] = {
      {"a\r\n\r\nb", "a\r\nb"},
      {"a\r\n\r\n\r\nb", "a\r\nb"},
      {"\r\na\r\n", "a"},
      {"a\r\n\r\n", "a\r"},
      {"a\r\n\r\n\r\n", "a\r"},
      {"\r\n\r\na", "\na"},
      {"a\r\nb", "a\r\nb"},
      {"a\rb", "a\rb"},
      {"a\nb", "a\nb"},
      {"a\n\nb", "a\nb"},
      {"a\r\rb", "a\rb"},
      {"a\n\rb", "ab"},
      {"a\r\n\rb", "a\rb"},
      {"a\n", "a"},
      {"\na", "\na"},
      {"\n\na", "\na"},
      {"", ""},
      {"\r", ""},
      {"\n", ""},
      {"\r\n", ""},
      {"\r\n\r\n", ""},
      {"\r\n\r\n\r\n", ""},
      {"AbC\xD6\xD0\xB0\xA1", "AbC\xD6\xD0\xB0\xA1"},
      {"\x80\r\n\r\n\xFF", "\x80\r\n\xFF"},
  };
  for (const Case& c : cases) {
    // PrintToString escapes CR and LF, so a failing case reads clearly.
    SCOPED_TRACE(::testing::PrintToString(c.in));
    EXPECT_EQ(NormaliseLineBlock(c.in), c.out);
  }
}

}  // namespace
}  // namespace zantrel
