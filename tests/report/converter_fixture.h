#pragma once
// A program folder of its own for the document-type and converter tests, holding the test
// converter under the names of the converters a test wants present.

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace report_testing {

class ConverterFolder : public ::testing::Test {
protected:
    void TearDown() override;

    // Replaces the converters of the folder: copies the test converter in as "<name>.so" for each name, makes
    // the folder the program's folder and forgets the last scan for converters.
    void Install(std::initializer_list<const char*> converters);
    // A file of the folder with the bytes; answers its path.
    std::string MakeFile(const std::string& name, const std::string& bytes);
    std::string ReadFile(const std::string& path) const;
    std::string PathOf(const std::string& name) const;

    QTemporaryDir folder_;
};

} // namespace report_testing
