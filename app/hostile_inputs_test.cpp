// Huge, odd and broken inputs, and files that fail, through the real window and its real
// services: what the user is told and which bytes are kept. Only the file dialog's answers and
// the shell's opener are scripted, and message boxes are closed as they come up.
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>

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
#include "localise/extract_quoted_strings.h"
#include "localise/normalise_line_block.h"
#include "localise/translation_engine.h"
#include "localise/translation_table.h"
#include "text/code_page.h"
#include "workflow/localisation.h"
#endif

using namespace Qt::StringLiterals;

namespace zantrel {
namespace {

namespace fs = std::filesystem;
using testing::FakeDesktop;
using testing::ToBytes;

// A C#-like statement with an English and a Chinese string, numbered so strings differ.
Text Statement(std::size_t i) {
  return Utf8ToAnsi("Log.Info(\"Message " + std::to_string(i) + " for the player\", T(\"第" +
                    std::to_string(i % 997) + "关 已完成\"));");
}

// Statements joined by CR LF (or by a space) until the text reaches `bytes`.
Text Source(std::size_t bytes, std::string_view separator) {
  Text source;
  source.reserve(bytes + 200);
  for (std::size_t i = 0; source.size() < bytes; ++i) {
    source += Statement(i);
    source += separator;
  }
  return source;
}

// Rows for the first `rows` English strings, half of them not in a small source.
Text NumberedList(std::size_t rows, std::size_t step) {
  Text list;
  for (std::size_t i = 0; i < rows; ++i) {
    list += "\"Message " + std::to_string(i * step) + " for the player\"---\"";
    list += Utf8ToAnsi("消息 " + std::to_string(i * step)) + "\"\r\n";
  }
  return list;
}

Text Repeated(std::string_view line, std::size_t times, std::string_view separator = "\r\n") {
  Text text;
  text.reserve(times * (line.size() + separator.size()));
  for (std::size_t i = 0; i < times; ++i) {
    text += line;
    text += separator;
  }
  return text;
}

// What extraction must show: the quoted strings as extraction pairs them on bytes, one per line.
Text ExpectedExtraction(std::string_view source) {
  Text joined;
  for (const SourceRange& range : QuotedStringRanges(source))
    joined.append(source.substr(range.begin + 1, range.end - range.begin - 2)).append("\r\n");
  return NormaliseLineBlock(joined);
}

long PeakMemoryMiB() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;
}

}  // namespace

class HostileInputsTest : public testing::ScriptedWindowTest {
  Q_OBJECT

 private Q_SLOTS:
  void init();
  void cleanup();

  void bigInputsAreKeptWhole_data();
  void bigInputsAreKeptWhole();
  void oddInputsAreReportedOrKept_data();
  void oddInputsAreReportedOrKept();
  void importsKeepTheFilesBytes_data();
  void importsKeepTheFilesBytes();
  void fileFaultsAreReportedAndLoseNothing_data();
  void fileFaultsAreReportedAndLoseNothing();
  void aWriteThatFailsPartWayIsReportedAndKeepsTheEarlierFile();
  void aRefusedClipboardLosesNothing();

 private:
  Text box(Box b) const { return m_desktop->GetBoxText(b); }
  void setBox(Box b, std::string_view text) { m_desktop->SetBoxText(b, text); }
};

void HostileInputsTest::init() {
  openInNewFolder();
}

void HostileInputsTest::cleanup() {
  close();
}

void HostileInputsTest::bigInputsAreKeptWhole_data() {
  QTest::addColumn<QByteArray>("source");
  QTest::addColumn<QByteArray>("list");
  const auto row = [](const char* name, const Text& source, const Text& list) {
    QTest::newRow(name) << ToBytes(source) << ToBytes(list);
  };
  const Text small = Source(2'000'000, "\r\n");
  row("100 MB source", Source(100'000'000, "\r\n"), NumberedList(200, 7));
  row("10 MB on a single line", Source(10'000'000, " "), NumberedList(2'000, 3));
  const Text longString = Repeated(Utf8ToAnsi("一段很长的文字 with words"), 30'000, " ");
  row("a 1 MB string", "var s = \"" + longString + "\";\r\n",
      "\"" + longString + Utf8ToAnsi("\"---\"短\""));
  row("200,000 rows", small, NumberedList(200'000, 1));
  row("50,000 identical rows", small,
      Repeated(Utf8ToAnsi("\"Message 1 for the player\"---\"消息\""), 50'000));
}

// Each command runs to its end on the whole input; every byte the user gave is kept, and the
// output is exactly what the commands make of it.
void HostileInputsTest::bigInputsAreKeptWhole() {
  QFETCH(QByteArray, source);
  QFETCH(QByteArray, list);
  const Text sourceText = source.toStdString();
  const Text listText = list.toStdString();
  setBox(Box::编辑框1, sourceText);
  setBox(Box::编辑框3, listText);

  QElapsedTimer timer;
  timer.start();
  click(u"按钮1"_s);
  const qint64 extraction = timer.restart();
  QVERIFY(m_messages.isEmpty());
  QVERIFY(box(Box::编辑框2) == ExpectedExtraction(sourceText));

  timer.restart();
  click(u"按钮4"_s);
  const qint64 localisation = timer.elapsed();
  QVERIFY(m_messages.isEmpty());
  const Text path = ResultFilePath(m_desktop->ProgramDirectory());
  QCOMPARE(m_desktop->openedFiles(), std::vector<Text>{path});
  const Result<TranslationTable> table = ParseTranslationList(listText);
  QVERIFY(table.ok());
  QVERIFY(ReadWholeFile(path) ==
          EncodeTextFile(TranslateSource(sourceText, *table), SystemFileEncoding()));

  QVERIFY(box(Box::编辑框1) == sourceText);
  QVERIFY(box(Box::编辑框3) == listText);
  qInfo("%s: extraction %lld ms, localisation %lld ms, peak memory %ld MiB",
        QTest::currentDataTag(), extraction, localisation, PeakMemoryMiB());
}

void HostileInputsTest::oddInputsAreReportedOrKept_data() {
  QTest::addColumn<QByteArray>("source");
  QTest::addColumn<QByteArray>("list");
  QTest::addColumn<QStringList>("messages");
  QTest::addColumn<QByteArray>("extracted");
  QTest::addColumn<QByteArray>("result");  // empty: no result file
  const QString noMatch = u"匹配失败，请检检查正则语句是否有误，数量：0"_s;
  const QString badList = u"翻译匹配文本错误，检查标点符号，空格等"_s;
  QTest::newRow("no quotes") << "int x = 1;\r\n"_ba
                             << "\"a\"---\"b\""_ba << QStringList{noMatch} << "before"_ba
                             << "int x = 1;\r\n"_ba;
  // B0 before a quote stands alone for the regular expression, which works on characters of
  // the code page; for the text operations it starts a character, quote included.
  QTest::newRow("invalid byte sequences")
      << "s = \"\x80\xFF\" + \"\xFE\x30\x81\x30\" + \"\xB0\";"_ba
      << "\"\x80\xFF\"---\"\xA1\xA1\"\r\n"_ba << QStringList{}
      << "\x80\xFF\r\n\xFE\x30\x81\x30\r\n\xB0"_ba
      << "s = \"\xA1\xA1\" + \"\xFE\x30\x81\x30\" + \"\xB0\";"_ba;
  QTest::newRow("only separators")
      << "\"a\""_ba
      << "---\r\n---\r\n---"_ba << QStringList{badList + u"（第 1 行：---）"_s} << "a"_ba
      << QByteArray();
}

void HostileInputsTest::oddInputsAreReportedOrKept() {
  QFETCH(QByteArray, source);
  QFETCH(QByteArray, list);
  QFETCH(QStringList, messages);
  QFETCH(QByteArray, extracted);
  QFETCH(QByteArray, result);
  setBox(Box::编辑框1, source.toStdString());
  setBox(Box::编辑框2, "before");
  setBox(Box::编辑框3, list.toStdString());
  click(u"按钮1"_s);
  QCOMPARE(ToBytes(box(Box::编辑框2)), extracted);
  click(u"按钮4"_s);
  QCOMPARE(m_messages, messages);
  const std::optional<Bytes> written = ReadWholeFile(ResultFilePath(m_desktop->ProgramDirectory()));
  QCOMPARE(written.has_value(), !result.isEmpty());
  if (written)
    QCOMPARE(ToBytes(*written),
             ToBytes(EncodeTextFile(result.toStdString(), SystemFileEncoding())));
  QCOMPARE(ToBytes(box(Box::编辑框1)), source);
  QCOMPARE(ToBytes(box(Box::编辑框3)), list);
}

void HostileInputsTest::importsKeepTheFilesBytes_data() {
  QTest::addColumn<QByteArray>("file");
  QTest::addColumn<QByteArray>("shown");
  QTest::addColumn<QByteArray>("exported");
  // Where it stops, and how much is left out, is told (below).
  QTest::newRow("zero bytes") << "\"a\"---\"b\"\0\"c\"---\"d\""_ba
                              << "\"a\"---\"b\""_ba
                              << "\"a\"---\"b\""_ba;
  QTest::newRow("UTF-8 with a byte-order mark") << "\xEF\xBB\xBF\"a\"---\"\xE4\xBD\xA0\""_ba
                                                << "\"a\"---\"\xC4\xE3\""_ba
                                                << "\xEF\xBB\xBF\"a\"---\"\xE4\xBD\xA0\""_ba;
  QTest::newRow("UTF-16") << "\xFF\xFE\"\0a\0\"\0"_ba
                          << "\"a\""_ba
                          << "\xFF\xFE\"\0a\0\"\0"_ba;
  QTest::newRow("lone CR and LF") << "a\rb\nc\r\n"_ba
                                  << "a\rb\nc\r\n"_ba
                                  << "a\rb\nc\r\n"_ba;
  QTest::newRow("invalid bytes") << "\x80\xFF\xB0\""_ba
                                 << "\x80\xFF\xB0\""_ba
                                 << "\x80\xFF\xB0\""_ba;
}

void HostileInputsTest::importsKeepTheFilesBytes() {
  QFETCH(QByteArray, file);
  QFETCH(QByteArray, shown);
  QFETCH(QByteArray, exported);
  const Text path = Utf8ToAnsi((m_folder->path() + u"/列表.txt"_s).toStdString());
  QVERIFY(WriteWholeFile(path, file.toStdString()));
  m_desktop->dialogAnswers = {{path, {}}};
  click(u"按钮_导入"_s);
  QStringList told;
  if (file.contains('\0') && !file.startsWith("\xFF\xFE"))
    told << u"文件在第 9 个字节处有空字符，其后的 9 个字节未载入："_s + m_folder->path() +
                u"/列表.txt"_s;
  QCOMPARE(m_messages, told);
  QCOMPARE(ToBytes(box(Box::编辑框3)), shown);

  // Exported again, the list goes back in the encoding it came in, byte for byte.
  const Text copy = path + ".copy";
  m_desktop->dialogAnswers = {{copy, {}}};
  click(u"按钮_导出"_s);
  QCOMPARE(ToBytes(ReadWholeFile(copy).value_or("missing")), exported);
}

void HostileInputsTest::fileFaultsAreReportedAndLoseNothing_data() {
  QTest::addColumn<QString>("folder");  // absolute, or inside the test's own folder
  QTest::addColumn<int>("pathBytes");   // the result file's path in all, when it matters
  QTest::addColumn<bool>("writable");
  QTest::addColumn<QString>("cause");  // as the system words it in the C locale
  // No temporary file can be made beside the result.
  QTest::newRow("read-only file system")
      << u"/proc"_s << 0 << false << u"No such file or directory"_s;
  QTest::newRow("missing folder") << u"missing"_s << 0 << false << u"No such file or directory"_s;
  QTest::newRow("Chinese folder") << u"汉化 工具"_s << 0 << true << QString();
  QTest::newRow("259-byte path") << u"long"_s << 259 << true << QString();
  QTest::newRow("300-byte path") << u"long"_s << 300 << true << QString();
}

// The result file lands in the program's folder, or the user is told it could not, and neither
// the boxes nor an earlier result suffer.
void HostileInputsTest::fileFaultsAreReportedAndLoseNothing() {
  QFETCH(QString, folder);
  QFETCH(int, pathBytes);
  QFETCH(bool, writable);
  QFETCH(QString, cause);
  if (!folder.startsWith(u'/'))
    folder = m_folder->path() + u'/' + folder;
  if (pathBytes > 0) {
    // Two names, each within the file system's limit of 255 bytes.
    const auto rest = static_cast<qsizetype>(pathBytes) - folder.toUtf8().size() - 2 -
                      u"/替代翻译完成.txt"_s.toUtf8().size();
    folder += u'/' + QString(rest / 2, u'a') + u'/' + QString(rest - rest / 2, u'b');
  }
  if (writable)
    fs::create_directories(folder.toStdString());
  openWindow(Utf8ToAnsi(folder.toStdString()));
  setBox(Box::编辑框1, "x = \"a\";");
  setBox(Box::编辑框3, "\"a\"---\"b\"");
  click(u"按钮4"_s);

  const Text path = ResultFilePath(m_desktop->ProgramDirectory());
  if (pathBytes > 0)
    QCOMPARE(AnsiToUtf8(path).size(), static_cast<std::size_t>(pathBytes));
  if (writable) {
    QVERIFY(m_messages.isEmpty());
    QCOMPARE(ToBytes(ReadWholeFile(path).value_or("missing")), "x = \"b\";"_ba);
    QCOMPARE(m_desktop->openedFiles(), std::vector<Text>{path});
  } else {
    QCOMPARE(m_messages, QStringList{u"无法写入结果文件："_s + folder + u"/替代翻译完成.txt（"_s +
                                     cause + u"）"_s});
    QVERIFY(m_desktop->shellRequests.empty());
  }

  // A list file that vanishes between the dialog and the read is reported, and the box kept.
  const Text list = Utf8ToAnsi((m_folder->path() + u"/gone.txt"_s).toStdString());
  QVERIFY(WriteWholeFile(list, "\"x\"---\"y\""));
  m_desktop->dialogAnswers = {{list, [&list] { fs::remove(AnsiToUtf8(list)); }}};
  m_messages.clear();
  click(u"按钮_导入"_s);
  QCOMPARE(m_messages, QStringList{u"无法读取文件："_s + m_folder->path() +
                                   u"/gone.txt（No such file or directory）"_s});
  QCOMPARE(ToBytes(box(Box::编辑框3)), "\"a\"---\"b\""_ba);
  QCOMPARE(ToBytes(box(Box::编辑框1)), "x = \"a\";"_ba);
}

void HostileInputsTest::aWriteThatFailsPartWayIsReportedAndKeepsTheEarlierFile() {
  const Text result = ResultFilePath(m_desktop->ProgramDirectory());
  const Text list = Utf8ToAnsi((m_folder->path() + u"/list.txt"_s).toStdString());
  QVERIFY(WriteWholeFile(result, "earlier result"));
  QVERIFY(WriteWholeFile(list, "earlier list"));
  const Text big = Repeated("\"a\"---\"b\"", 10'000);
  setBox(Box::编辑框1, big);
  setBox(Box::编辑框3, big);
  m_desktop->dialogAnswers = {{list, {}}};
  {
    const testing::FileSizeLimit limit(4096);
    click(u"按钮4"_s);
    click(u"按钮_导出"_s);
  }
  QCOMPARE(
      m_messages,
      (QStringList{
          u"无法写入结果文件："_s + m_folder->path() + u"/替代翻译完成.txt（File too large）"_s,
          u"无法写入文件："_s + m_folder->path() + u"/list.txt（File too large）"_s}));
  QVERIFY(m_desktop->shellRequests.empty());
  QCOMPARE(ToBytes(ReadWholeFile(result).value_or("missing")), "earlier result"_ba);
  QCOMPARE(ToBytes(ReadWholeFile(list).value_or("missing")), "earlier list"_ba);
  QVERIFY(box(Box::编辑框3) == big);
}

void HostileInputsTest::aRefusedClipboardLosesNothing() {
  m_desktop->clipboardRefuses = true;
  setBox(Box::编辑框2, "a\r\nb");
  const Text list = box(Box::编辑框3);
  click(u"按钮2"_s);
  click(u"按钮3"_s);
  QVERIFY(m_messages.isEmpty());
  QCOMPARE(ToBytes(box(Box::编辑框2)), "a\r\nb"_ba);
  QCOMPARE(box(Box::编辑框3), list);
}

}  // namespace zantrel

QTEST_MAIN(zantrel::HostileInputsTest)
#include "hostile_inputs_test.moc"
