// Real files through the real window and its real services, as a new user meets them: lists made
// on other systems, result files that are read-only or links, a program folder with any name,
// characters only icon fonts use, pasted sources with lone line breaks, a Chinese locale. Only the
// file dialog's answers are scripted and the shell's opener recorded, and message boxes are closed
// as they come up.
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/main_window.h"

// moc cannot read the desktop interface's names, which are not ASCII, and needs nothing from it.
#ifndef Q_MOC_RUN
#include "app/testing/scripted_window_test.h"
#include "desktop/desktop.h"
#include "desktop/qt_edit_box.h"
#include "desktop/testing/fake_desktop.h"
#include "desktop/testing/qt_test_support.h"
#include "files/atomic_write.h"
#include "files/path_bytes.h"
#include "files/read_whole_file.h"
#include "files/system.h"
#include "files/testing/file_size_limit.h"
#include "localise/testing/corpus.h"
#include "text/code_page.h"
#include "workflow/localisation.h"
#endif

using namespace Qt::StringLiterals;

namespace zantrel {
namespace {

namespace fs = std::filesystem;
using testing::FakeDesktop;
using testing::ToBytes;

const QByteArray kSource = "Say(\"Hello\");\r\nTitle(\"Sword\");\r\n";
// What the list below makes of it, in UTF-8, the test locale's encoding.
const QByteArray kLocalised = "Say(\"你好\");\r\nTitle(\"剑\");\r\n";

// The list as a UTF-16 file with its byte-order mark, built without the program's own encoder.
QByteArray Utf16LeFile(const QString& text) {
  QByteArray file("\xFF\xFE");
  for (const QChar c : text) {
    file += static_cast<char>(c.unicode() & 0xFF);
    file += static_cast<char>(c.unicode() >> 8);
  }
  return file;
}

}  // namespace

class RealFilesTest : public testing::ScriptedWindowTest {
  Q_OBJECT

 private Q_SLOTS:
  void init();
  void cleanup();

  void listsFromOtherSystemsApplyAndGoBackAsTheyCame_data();
  void listsFromOtherSystemsApplyAndGoBackAsTheyCame();
  void aBrokenUtf16ListIsReportedAndTheBoxKept_data();
  void aBrokenUtf16ListIsReportedAndTheBoxKept();
  void readOnlyFilesAreNotReplaced();
  void aLinkedResultFileStaysALink();
  void aProgramFolderNamedInGbkBytesWorks();
  void privateUseCharactersSurvive();
  void aPastedModKeepsItsLoneCarriageReturns();
  void aResultThatCannotBeOpenedSaysWhereItIs();
  void aChineseLocaleGetsTheCodePagesBytes();
  void failuresNameTheirCauseInTheUsersLanguage_data();
  void failuresNameTheirCauseInTheUsersLanguage();

 private:
  QByteArray box(Box b) const { return ToBytes(m_desktop->GetBoxText(b)); }
  void setBox(Box b, const QByteArray& text) { m_desktop->SetBoxText(b, testing::View(text)); }
  // Pastes the text over the whole of the box, as the user does with Ctrl+A and Ctrl+V.
  void paste(Box b, const QString& text) {
    QtEditBox& edit = m_window->box(b);
    edit.setFocus();
    edit.selectAll();
    QGuiApplication::clipboard()->setText(text);
    edit.paste();
  }
  // A file in the test's folder, as the program names it.
  Text path(const QString& name) const {
    return Utf8ToAnsi((m_folder->path() + u'/' + name).toStdString());
  }
  QByteArray read(const Text& file) const {
    return ToBytes(ReadWholeFile(file).value_or("missing"));
  }
  void import(const Text& file) {
    m_desktop->dialogAnswers = {{file, {}}};
    click(u"按钮_导入"_s);
  }
  void exportTo(const Text& file) {
    m_desktop->dialogAnswers = {{file, {}}};
    click(u"按钮_导出"_s);
  }
};

// Switches to one of the Chinese locales that the test fixture makes, for one scope.
class ChineseLocale {
 public:
  explicit ChineseLocale(const char* name) : m_before(std::setlocale(LC_ALL, nullptr)) {
    qputenv("LOCPATH", qgetenv("ZANTREL_TEST_LOCALES"));
    m_switched = std::setlocale(LC_ALL, name) != nullptr;
    if (!m_switched)
      qunsetenv("LOCPATH");
  }
  ~ChineseLocale() {
    std::setlocale(LC_ALL, m_before.c_str());
    qunsetenv("LOCPATH");
  }
  ChineseLocale(const ChineseLocale&) = delete;
  ChineseLocale& operator=(const ChineseLocale&) = delete;

  // False when the locale is missing; the fixture makes it with localedef (Debian's locales).
  [[nodiscard]] bool switched() const { return m_switched; }

 private:
  std::string m_before;
  bool m_switched;
};

void RealFilesTest::init() {
  openInNewFolder();
}

void RealFilesTest::cleanup() {
  close();
}

void RealFilesTest::listsFromOtherSystemsApplyAndGoBackAsTheyCame_data() {
  QTest::addColumn<QByteArray>("file");
  const QString list = u"\"Hello\"---\"你好\"\r\n\"Sword\"---\"剑\""_s;
  QTest::newRow("UTF-8") << list.toUtf8();
  QTest::newRow("UTF-8 with its mark") << "\xEF\xBB\xBF" + list.toUtf8();
  QTest::newRow("UTF-16 LE") << Utf16LeFile(list);
  QTest::newRow("GBK, from a Windows colleague")
      << "\"Hello\"---\"\xC4\xE3\xBA\xC3\"\r\n\"Sword\"---\"\xBD\xA3\""_ba;
  QTest::newRow("LF only, from a Linux editor")
      << QString(list).replace(u"\r\n"_s, u"\n"_s).toUtf8();
  QTest::newRow("CR only, from an old Mac editor")
      << QString(list).replace(u"\r\n"_s, u"\r"_s).toUtf8();
}

// The list shows as its characters, localises as it shows, and is exported in the encoding and
// with the line breaks it came with.
void RealFilesTest::listsFromOtherSystemsApplyAndGoBackAsTheyCame() {
  QFETCH(QByteArray, file);
  const Text list = path(u"列表.txt"_s);
  QVERIFY(WriteWholeFile(list, file.toStdString()));
  setBox(Box::编辑框1, kSource);
  import(list);
  QVERIFY(box(Box::编辑框3).contains(QByteArray::fromStdString(Utf8ToAnsi("\"你好\""))));

  click(u"按钮4"_s);
  QCOMPARE(m_messages, QStringList());
  QCOMPARE(read(ResultFilePath(m_desktop->ProgramDirectory())), kLocalised);
  QCOMPARE(m_desktop->openedFiles(),
           std::vector<Text>{ResultFilePath(m_desktop->ProgramDirectory())});

  exportTo(path(u"导出.txt"_s));
  QCOMPARE(read(path(u"导出.txt"_s)), file);
  QCOMPARE(box(Box::编辑框1), kSource);
}

void RealFilesTest::aBrokenUtf16ListIsReportedAndTheBoxKept_data() {
  QTest::addColumn<QByteArray>("file");
  QTest::newRow("odd length") << Utf16LeFile(u"\"a\"---\"b\""_s) + 'x';
  QTest::newRow("unpaired surrogate") << Utf16LeFile(u"\"a\"---\"b\""_s) + "\x3D\xD8"_ba;
}

void RealFilesTest::aBrokenUtf16ListIsReportedAndTheBoxKept() {
  QFETCH(QByteArray, file);
  const QByteArray before = box(Box::编辑框3);
  QVERIFY(WriteWholeFile(path(u"broken.txt"_s), file.toStdString()));
  import(path(u"broken.txt"_s));
  QCOMPARE(m_messages, QStringList{u"文件不是完整的 UTF-16 文本，未导入："_s + m_folder->path() +
                                   u"/broken.txt"_s});
  QCOMPARE(box(Box::编辑框3), before);
}

// A file the user made read-only is one that must not change: the program says so instead.
void RealFilesTest::readOnlyFilesAreNotReplaced() {
  const Text result = ResultFilePath(m_desktop->ProgramDirectory());
  const Text list = path(u"list.txt"_s);
  for (const Text& file : {result, list}) {
    QVERIFY(WriteWholeFile(file, "earlier"));
    fs::permissions(FileSystemPath(file), fs::perms(0444));
  }
  setBox(Box::编辑框1, kSource);
  click(u"按钮4"_s);
  exportTo(list);
  QCOMPARE(
      m_messages,
      (QStringList{
          u"无法写入结果文件："_s + m_folder->path() + u"/替代翻译完成.txt（Permission denied）"_s,
          u"无法写入文件："_s + m_folder->path() + u"/list.txt（Permission denied）"_s}));
  QVERIFY(m_desktop->shellRequests.empty());
  QCOMPARE(read(result), "earlier"_ba);
  QCOMPARE(read(list), "earlier"_ba);
}

void RealFilesTest::aLinkedResultFileStaysALink() {
  const fs::path folder = m_folder->path().toStdString();
  fs::create_directory(folder / "results");
  fs::create_symlink("results/latest.txt", folder / "替代翻译完成.txt");
  setBox(Box::编辑框1, kSource);
  setBox(Box::编辑框3, "\"Hello\"---\"Hi\""_ba);
  click(u"按钮4"_s);
  QCOMPARE(m_messages, QStringList());
  QVERIFY(fs::is_symlink(folder / "替代翻译完成.txt"));
  QCOMPARE(read(path(u"results/latest.txt"_s)), "Say(\"Hi\");\r\nTitle(\"Sword\");\r\n"_ba);
  QCOMPARE(m_desktop->openedFiles(),
           std::vector<Text>{ResultFilePath(m_desktop->ProgramDirectory())});
}

// As unzipping a Windows archive leaves it: the folder's name spells nothing in UTF-8.
void RealFilesTest::aProgramFolderNamedInGbkBytesWorks() {
  const std::string folder = m_folder->path().toStdString() + "/\xBA\xBA\xBB\xAF";  // 汉化
  QCOMPARE(::mkdir(folder.c_str(), 0700), 0);
  openWindow(PathFromFileSystem(folder));
  setBox(Box::编辑框1, kSource);
  setBox(Box::编辑框3, "\"Hello\"---\"Hi\""_ba);
  click(u"按钮4"_s);
  QCOMPARE(m_messages, QStringList());
  QCOMPARE(ToBytes(ReadWholeFile(PathFromFileSystem(folder + "/替代翻译完成.txt")).value_or("")),
           "Say(\"Hi\");\r\nTitle(\"Sword\");\r\n"_ba);
  QCOMPARE(FileSystemPath(m_desktop->openedFiles().at(0)), folder + "/替代翻译完成.txt");
}

// Icon fonts put their glyphs on private-use code points; vertical forms and supplementary
// ideographs sit next to them in the code page's tables.
void RealFilesTest::privateUseCharactersSurvive() {
  const QString source =
      u"Icon(\"\uE78D\uE796\uE816\uE81E\uE826\uE864\"); V(\"\uFE10\u9FB4\U00020087\"); Say(\"Hi\");"_s;
  paste(Box::编辑框1, source);
  click(u"按钮1"_s);
  click(u"按钮2"_s);
  QCOMPARE(QGuiApplication::clipboard()->text(),
           u"\uE78D\uE796\uE816\uE81E\uE826\uE864\r\n\uFE10\u9FB4\U00020087\r\nHi"_s);
  setBox(Box::编辑框3, "\"Hi\"---\"Ho\""_ba);
  click(u"按钮4"_s);
  QCOMPARE(m_messages, QStringList());
  QCOMPARE(read(ResultFilePath(m_desktop->ProgramDirectory())),
           QString(source).replace(u"Hi"_s, u"Ho"_s).toUtf8());
}

// A real mod holds lone CRs; pasted and localised with rows that touch none of its lines, it comes
// back byte for byte.
void RealFilesTest::aPastedModKeepsItsLoneCarriageReturns() {
  const std::optional<Bytes> mod = testing::ReadCorpusFile("taiwu-mods.cs");
  if (!mod)
    QSKIP("THE REAL MOD IS MISSING: no taiwu-mods.cs (set ZANTREL_CORPUS_DIR when configuring)");
  const QByteArray bytes = ToBytes(*mod);
  QVERIFY(bytes.contains("\r\n") && bytes.count('\r') > bytes.count('\n'));
  paste(Box::编辑框1, QString::fromUtf8(bytes));
  click(u"按钮4"_s);  // with the example list, which no mod contains
  QCOMPARE(m_messages, QStringList());
  QVERIFY(read(ResultFilePath(m_desktop->ProgramDirectory())) == bytes);
}

void RealFilesTest::aResultThatCannotBeOpenedSaysWhereItIs() {
  // No program to open documents with: nothing on the search path.
  const QByteArray searchPath = qgetenv("PATH");
  const QTemporaryDir empty;
  qputenv("PATH", empty.path().toUtf8());
  m_desktop->realOpener = true;
  setBox(Box::编辑框1, kSource);
  setBox(Box::编辑框3, "\"Hello\"---\"Hi\""_ba);
  click(u"按钮4"_s);
  qputenv("PATH", searchPath);
  QCOMPARE(m_messages, QStringList{u"已写入结果文件，但无法打开："_s + m_folder->path() +
                                   u"/替代翻译完成.txt"_s});
  QCOMPARE(read(ResultFilePath(m_desktop->ProgramDirectory())),
           "Say(\"Hi\");\r\nTitle(\"Sword\");\r\n"_ba);
}

// On a GB18030 locale the system's encoding is the code page itself: its bytes are written as
// they are, and a UTF-8 list still goes back as UTF-8.
void RealFilesTest::aChineseLocaleGetsTheCodePagesBytes() {
  std::optional<ChineseLocale> locale(std::in_place, "zh_CN.GB18030");
  if (!locale->switched())
    QSKIP("NO GB18030 LOCALE: the test fixture makes it with localedef (Debian package locales)");
  const Text localised = Utf8ToAnsi(kLocalised.toStdString());
  setBox(Box::编辑框1, kSource);
  setBox(Box::编辑框3,
         QByteArray::fromStdString(Utf8ToAnsi("\"Hello\"---\"你好\"\r\n\"Sword\"---\"剑\"")));
  click(u"按钮4"_s);
  exportTo(path(u"list.txt"_s));
  const QByteArray utf8List = "\"Hello\"---\"\xE4\xBD\xA0\xE5\xA5\xBD\""_ba;
  QVERIFY(WriteWholeFile(path(u"utf8.txt"_s), utf8List.toStdString()));
  import(path(u"utf8.txt"_s));
  exportTo(path(u"again.txt"_s));
  locale.reset();

  QCOMPARE(m_messages, QStringList());
  QCOMPARE(read(ResultFilePath(m_desktop->ProgramDirectory())), ToBytes(localised));
  QCOMPARE(read(path(u"list.txt"_s)),
           QByteArray::fromStdString(Utf8ToAnsi("\"Hello\"---\"你好\"\r\n\"Sword\"---\"剑\"")));
  QCOMPARE(read(path(u"again.txt"_s)), utf8List);
}

void RealFilesTest::failuresNameTheirCauseInTheUsersLanguage_data() {
  QTest::addColumn<QByteArray>("locale");
  QTest::newRow("zh_CN.UTF-8") << "zh_CN.UTF-8"_ba;
  QTest::newRow("zh_CN.GB18030") << "zh_CN.GB18030"_ba;
}

// The window says why a file could not be read or written, as the system words it for the user.
void RealFilesTest::failuresNameTheirCauseInTheUsersLanguage() {
  QFETCH(QByteArray, locale);
  const ChineseLocale chinese(locale.constData());
  if (!chinese.switched())
    QSKIP("NO CHINESE LOCALE: the test fixture makes it with localedef (Debian package locales)");
  const QString folder = m_folder->path();
  QStringList expected;

  import(path(u"missing.txt"_s));
  expected << u"无法读取文件："_s + folder + u"/missing.txt（没有那个文件或目录）"_s;

  setBox(Box::编辑框1, QByteArray("\"a\" ").repeated(10'000));
  setBox(Box::编辑框3, "\"a\"---\"b\"");
  {
    const testing::FileSizeLimit limit(4096);
    click(u"按钮4"_s);
  }
  expected << u"无法写入结果文件："_s + folder + u"/替代翻译完成.txt（文件过大）"_s;

  // Root reads and writes whatever the permissions say.
  if (::geteuid() != 0) {
    QVERIFY(WriteWholeFile(path(u"secret.txt"_s), "x"));
    fs::permissions(FileSystemPath(path(u"secret.txt"_s)), fs::perms::none);
    import(path(u"secret.txt"_s));
    expected << u"无法读取文件："_s + folder + u"/secret.txt（权限不够）"_s;

    fs::create_directory(FileSystemPath(path(u"read-only"_s)));
    fs::permissions(FileSystemPath(path(u"read-only"_s)), fs::perms(0555));
    exportTo(path(u"read-only/list.txt"_s));
    expected << u"无法写入文件："_s + folder + u"/read-only/list.txt（权限不够）"_s;
  } else {
    qInfo(
        "run as root, who may read and write anything: the unreadable file and the read-only "
        "folder are left out");
  }
  QCOMPARE(m_messages, expected);
}

}  // namespace zantrel

QTEST_MAIN(zantrel::RealFilesTest)
#include "real_files_test.moc"
