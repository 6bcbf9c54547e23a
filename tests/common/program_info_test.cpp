/*
 * Checks how program arguments are read: one function looks for a request for information, the
 * other picks out the file to open or an error text. Both tests run tables and print the joined
 * arguments to tell the rows apart.
 */
#include "common/program_info.h"

#include <gtest/gtest.h>

namespace tavrik {
namespace {

TEST(ProgramInfo, FindsTheFirstInfoOptionBeforeTheEndOfOptions) {
  const struct {
    QStringList args;
    InfoRequest expected;
  } cases[] = {
      {{}, InfoRequest::None},
      {{"walk.seq"}, InfoRequest::None},
      {{"--help"}, InfoRequest::Help},
      {{"-h"}, InfoRequest::Help},
      {{"walk.seq", "--version"}, InfoRequest::Version},
      {{"--version", "--help"}, InfoRequest::Version},
      {{"--", "--help"}, InfoRequest::None},  // a file that happens to be called --help
      {{"--helpme"}, InfoRequest::None},
  };
  for (const auto& c : cases) EXPECT_EQ(FindInfoRequest(c.args), c.expected) << c.args.join(' ').toStdString();
}

// A lone "-" counts as a file, and so does a name with a dash after "--". With two files the first
// stays in file beside the error.
TEST(ProgramInfo, DesktopArgumentsTakeOneFileAndRefuseUnknownOptions) {
  const struct {
    QStringList args;
    QString file;
    const char* error;  // a part of it; empty: none
  } cases[] = {
      {{}, "", ""},
      {{"walk.seq"}, "walk.seq", ""},
      {{"--", "-odd.seq"}, "-odd.seq", ""},
      {{"-"}, "-", ""},
      {{"--frobnicate"}, "", "unknown option \"--frobnicate\""},
      {{"a.seq", "b.seq"}, "a.seq", "one file at a time"},
  };
  for (const auto& c : cases) {
    const DesktopArguments parsed = ParseDesktopArguments(c.args);
    const std::string what = c.args.join(' ').toStdString();
    EXPECT_EQ(parsed.file, c.file) << what;
    // Needs its own branch, because contains("") is true of any text and would accept an
    // unexpected error.
    if (*c.error == '\0') {
      EXPECT_TRUE(parsed.error.isEmpty()) << what;
    } else {
      EXPECT_TRUE(parsed.error.contains(c.error)) << what << ": " << parsed.error.toStdString();
    }
  }
}

}  // namespace
}  // namespace tavrik
