/*
 * Checks an INI text that is edited by section and key while the lines around an edit keep their
 * bytes, and the functions that carry such a text to and from disk. IniText is built from bytes;
 * SetValue changes it, Value sees the change at once, and Content gives the bytes to write.
 * Loading yields an optional, so a file that cannot be read differs from an absent one, which
 * reads as an empty text. LoadIniFileAgain also takes the text read earlier, with edits not yet
 * saved, and decides by the file's present bytes whether to keep them.
 */
#include "common/ini_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <functional>
#include <optional>
#include <vector>

namespace tavrik {
namespace {

// One section name occurs twice in different case, one line has spaces around key and value, and
// one value is quoted, so lookups and edits meet these forms in a single text.
const QByteArray kSample =
    "; robot settings\n"
    "[Options]\n"
    "  COMPort = 5  \n"
    "BaudRate=38400\n"
    "\n"
    "[Ports]\n"
    "COM3 = \"/dev/ttyUSB0\"\n"
    "[options]\n"
    "BaudRate=9600\n";

TEST(IniText, ReadsKeysWithoutRegardToCaseOrSpaces) {
  const IniText ini(kSample);
  EXPECT_EQ(ini.Value("Options", "COMPORT"), "5");
  EXPECT_EQ(ini.Value("OPTIONS", "comport"), "5");
  EXPECT_EQ(ini.Value("Options", "BaudRate"), "38400");  // the first matching section wins
  EXPECT_EQ(ini.Value("ports", "com3"), "/dev/ttyUSB0");  // surrounding quotes removed
  EXPECT_EQ(ini.Value("Options", "SSCtime"), std::nullopt);
  EXPECT_EQ(ini.Value("Missing", "COMPort"), std::nullopt);
  // A line starting with ';' stays a comment even when it holds an '=', so its text cannot be
  // found as a key.
  EXPECT_EQ(IniText("[A]\n;k=1\nk2\n").Value("A", ";k"), std::nullopt);
}

TEST(IniText, WritingAKeyLeavesEverythingElseAsItWas) {
  IniText ini(kSample);
  // The whole line is rewritten in the caller's spelling: "  COMPort = 5  " becomes "COMPORT=7".
  // The later [options] is not touched.
  ini.SetValue("options", "COMPORT", "7");
  // A new key goes under the last key of its section, here BaudRate, ahead of the blank line
  // before [Ports].
  ini.SetValue("Options", "SSCTime", "200");
  ini.SetValue("Draw", "OffsetX0", "3800");
  EXPECT_EQ(ini.Content(),
            "; robot settings\n"
            "[Options]\n"
            "COMPORT=7\n"
            "BaudRate=38400\n"
            "SSCTime=200\n"
            "\n"
            "[Ports]\n"
            "COM3 = \"/dev/ttyUSB0\"\n"
            "[options]\n"
            "BaudRate=9600\n"
            "\n"
            "[Draw]\n"
            "OffsetX0=3800\n");
}

TEST(IniText, KeepsWindowsLineBreaksAndAFileWithoutAFinalBreak) {
  // Added lines take the break the text already uses, so the file does not end up with mixed
  // breaks.
  IniText crlf("[A]\r\nx=1\r\n");
  crlf.SetValue("A", "y", "2");
  crlf.SetValue("B", "z", "3");
  EXPECT_EQ(crlf.Content(), "[A]\r\nx=1\r\ny=2\r\n\r\n[B]\r\nz=3\r\n");

  IniText open("[A]\nx=1");
  // The last line has no break, so one is put before y and none after it.
  open.SetValue("A", "y", "2");
  EXPECT_EQ(open.Content(), "[A]\nx=1\ny=2");
  EXPECT_EQ(IniText(open.Content()).Value("A", "x"), "1");

  // With nothing above it, a new section gets no blank line before it, and an empty value still
  // writes its key.
  IniText empty;
  empty.SetValue("Folders", "MainLastPath", "");
  EXPECT_EQ(empty.Content(), "[Folders]\nMainLastPath=\n");
}

TEST(IniText, KeysStartingWithAHashAreKeysNotComments) {
  IniText ini("[OffsetServo]\n; note\n#0=0\n");
  ini.SetValue("OffsetServo", "#1", "0");
  ini.SetValue("OffsetServo", "#0", "5");
  EXPECT_EQ(ini.Content(), "[OffsetServo]\n; note\n#0=5\n#1=0\n");
  EXPECT_EQ(ini.Value("OffsetServo", "#1"), "0");
}

TEST(IniText, AValueCannotAddLinesOfItsOwn) {
  IniText ini;
  // Each break becomes a space; kept as they are, the second and third line would read back as a
  // section and a key.
  ini.SetValue("Folders", "MainLastPath", "/tmp/a\n[Options]\nCOMPort=1");
  EXPECT_EQ(ini.Value("Options", "COMPort"), std::nullopt);
  EXPECT_EQ(ini.Value("Folders", "MainLastPath"), "/tmp/a [Options] COMPort=1");
}

// Edits are kept aside and joined into the text at the end: every order of them must give the
// text that writing them one at a time into the file would.
TEST(IniText, EditsInAnyOrderGiveTheTextOfEditsMadeOneByOne) {
  struct Set {
    const char* section;
    const char* key;
    const char* value;
  };
  // In the third case x goes into the first [A], right under the header because no key stands
  // there yet, although the second [A] has an x. In the fourth, X and x are one key, so the last
  // value 7 stands, and z lands under x but above the closing comment. The fifth needs case
  // folding beyond ASCII.
  const struct {
    QByteArray before;
    std::vector<Set> sets;
    QByteArray after;
  } cases[] = {
      {"[A]\nx=1", {{"B", "k", "v"}, {"a", "y", "2"}, {"B", "l", "w"}}, "[A]\nx=1\ny=2\n\n[B]\nk=v\nl=w\n"},
      {"[A]\nx=1", {{"a", "y", "2"}, {"B", "k", "v"}, {"A", "y", "3"}}, "[A]\nx=1\ny=3\n\n[B]\nk=v\n"},
      {"[A]\n; c\n\n[A]\nx=1\n", {{"A", "x", "2"}}, "[A]\nx=2\n; c\n\n[A]\nx=1\n"},
      {"top=1\n[A]\nx=1\n; end\n", {{"A", "X", "5"}, {"A", "z", "6"}, {"A", "x", "7"}},
       "top=1\n[A]\nx=7\nz=6\n; end\n"},
      {"[Gr\xc3\xb6\xc3\x9f""e]\nSchl\xc3\xbc""ssel = 1\n", {{"GR\xc3\x96\xc3\x9f""E", "SCHL\xc3\x9c""SSEL", "2"}},
       "[Gr\xc3\xb6\xc3\x9f""e]\nSCHL\xc3\x9c""SSEL=2\n"},
      {"", {{"A", "x", "1"}, {"B", "y", "2"}, {"A", "z", "3"}}, "[A]\nx=1\nz=3\n\n[B]\ny=2\n"},
      // A last line ending in a lone CR has no break yet: the new key gets a line of its own.
      {"[A]\nx=1\r", {{"A", "y", "2"}, {"B", "k", "v"}}, "[A]\nx=1\r\ny=2\n\n[B]\nk=v\n"},
  };
  for (const auto& c : cases) {
    IniText ini(c.before);
    for (const Set& set : c.sets) {
      ini.SetValue(QString::fromUtf8(set.section), QString::fromUtf8(set.key), set.value);
      // The value must be visible before Content has joined the edit into the text.
      EXPECT_EQ(ini.Value(QString::fromUtf8(set.section), QString::fromUtf8(set.key)), set.value);
    }
    EXPECT_EQ(ini.Content(), c.after) << c.before.toStdString();
    // Compared with ini.Value rather than set.value, because a later edit of the same key replaces
    // an earlier one (y is 2, then 3).
    const IniText reread(ini.Content());
    for (const Set& set : c.sets) {
      EXPECT_EQ(reread.Value(QString::fromUtf8(set.section), QString::fromUtf8(set.key)),
                ini.Value(QString::fromUtf8(set.section), QString::fromUtf8(set.key)));
    }
  }
}

TEST(IniFile, AMissingFileReadsEmptyAndASaveCreatesIt) {
  QTemporaryDir dir;
  const QString path = dir.filePath("Tavrik.ini");
  auto text = LoadIniFile(path);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->Content(), "");
  text->SetValue("Options", "COMPORT", "3");
  ASSERT_TRUE(SaveIniFile(path, *text));
  // A failed load becomes an empty text here, so the comparison fails instead of reading an empty
  // optional.
  EXPECT_EQ(LoadIniFile(path).value_or(IniText()).Value("Options", "COMPort"), "3");
}

TEST(IniFile, AFailedSaveLeavesWhatWasThere) {
  QTemporaryDir dir;
  const IniText text("[Options]\nCOMPORT=3\n");
  // A folder that does not exist cannot take the file.
  EXPECT_FALSE(SaveIniFile(dir.filePath("missing/Tavrik.ini"), text));
  // A directory in the file's place can be neither read nor replaced; it stays.
  const QString path = dir.filePath("Tavrik.ini");
  ASSERT_TRUE(QDir(dir.path()).mkdir("Tavrik.ini"));
  EXPECT_FALSE(LoadIniFile(path));
  EXPECT_FALSE(SaveIniFile(path, text));
  EXPECT_TRUE(QFileInfo(path).isDir());
}

TEST(IniFile, AFifoInTheFilesPlaceIsNotWaitedFor) {
  QTemporaryDir dir;
  const QString path = dir.filePath("Tavrik.ini");
  ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);  // no writer: opening it would wait
  EXPECT_FALSE(LoadIniFile(path));
}

// A save after a read uses the text read only while the file holds exactly its bytes; any change
// on disk (even one that keeps the size and the file) is read anew, so that nobody's edit is lost.
TEST(IniFile, ReadingAgainKeepsWhatWasWrittenMeanwhile) {
  const QByteArray before = "[Options]\nCOMPort=5\n[Theirs]\nkey=abc\n";
  // ReadWrite does not truncate, so the file stays the same one and keeps its size when the bytes
  // written lie within it.
  const auto overwrite = [](const QString& path, qsizetype at, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.seek(at));
    ASSERT_EQ(file.write(bytes), bytes.size());
  };
  // QSaveFile renames a temporary file over the path on commit, so the path names a new file even
  // when the bytes are equal.
  const auto replace = [](const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    ASSERT_TRUE(file.commit());
  };
  const QByteArray edited = "[Options]\nCOMPort=5\nMine=1\n[Theirs]\nkey=abc\n";
  // before is 37 bytes long: offset 35 is the c of abc, and the first 20 bytes are exactly the
  // [Options] header and its key. Where the expected text lacks Mine=1, the disk has won over the
  // unsaved edit.
  const struct {
    const char* change;
    std::function<void(const QString&)> make;
    std::optional<QByteArray> after;  // nullopt: the file cannot be read
  } cases[] = {
      {"none", [](const QString&) {}, edited},
      {"the same bytes written again", [&](const QString& p) { replace(p, before); }, edited},
      {"one byte, in place", [&](const QString& p) { overwrite(p, before.size() - 2, "d"); },
       "[Options]\nCOMPort=5\n[Theirs]\nkey=abd\n"},
      {"a key added", [&](const QString& p) { overwrite(p, before.size(), "more=1\n"); }, before + "more=1\n"},
      {"cut short", [](const QString& p) { QFile::resize(p, 20); }, before.left(20)},
      {"replaced", [&](const QString& p) { replace(p, "[Other]\nx=1\n"); }, "[Other]\nx=1\n"},
      {"removed", [](const QString& p) { QFile::remove(p); }, ""},
      {"a folder in its place", [](const QString& p) {
         // mkdir fails while a file has that name, so the file goes first.
         QFile::remove(p);
         QDir().mkdir(p);
       }, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    QTemporaryDir dir;
    const QString path = dir.filePath("Tavrik.ini");
    replace(path, before);
    auto earlier = LoadIniFile(path);
    ASSERT_TRUE(earlier);
    // Never saved: finding this edit in the text read again shows that the earlier text was kept.
    earlier->SetValue("Options", "Mine", "1");
    c.make(path);
    const auto again = LoadIniFileAgain(path, *earlier);
    ASSERT_EQ(again.has_value(), c.after.has_value());
    if (again) {
      EXPECT_EQ(again->Content(), *c.after);
    }
  }
}

}  // namespace
}  // namespace tavrik
