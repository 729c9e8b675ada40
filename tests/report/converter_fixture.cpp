/*
 * Gives converter tests a program folder of their own, filled with copies of one test module under
 * the names asked for. Install must change the folder first and then drop the remembered scan, or
 * the old converters would still be found; TearDown resets both for the next test.
 */
#include "converter_fixture.h"

#include "report/doc_types.h"

#include "platform/win/modules.h"

#include <QDir>
#include <QFile>

#include <fstream>
#include <iterator>

namespace report_testing {

void ConverterFolder::TearDown() {
    win::SetProgramFolder("");
    ForgetConverterScan();
}

void ConverterFolder::Install(std::initializer_list<const char*> converters) {
    ASSERT_TRUE(folder_.isValid());
    QDir dir(folder_.path());
    // QFile::copy does not overwrite, so modules from an earlier Install have to go first.
    for (const QString& installed : dir.entryList({"*.so"}, QDir::Files))
        ASSERT_TRUE(dir.remove(installed));
    for (const char* name : converters)
        ASSERT_TRUE(QFile::copy(TEST_CONVERTER, folder_.filePath(QString(name) + ".so")));
    win::SetProgramFolder(folder_.path().toStdString());
    ForgetConverterScan();
}

std::string ConverterFolder::PathOf(const std::string& name) const {
    return folder_.filePath(QString::fromStdString(name)).toStdString();
}

std::string ConverterFolder::MakeFile(const std::string& name, const std::string& bytes) {
    const std::string path = PathOf(name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    return path;
}

std::string ConverterFolder::ReadFile(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace report_testing
