#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "shell/IniFile.h"

namespace nemb {
namespace {

TEST(IniFile, ReadsKeysOfTheirSectionIgnoringCase) {
    IniFile ini = IniFile::parse(
        "Bez=1\n"
        "; komentarz\n"
        "[ustawienia]\n"
        "  Nazwisko =  Kowalski  \n"
        "ZapisujCo=abc\n"
        "Usterki=7\n"
        "Usterki=9\n"
        "[Debugowanie]\n"
        "Rozklad=\"/tmp/a b.txt\"\n"
        "Start=\n");
    EXPECT_EQ(ini.readString("Ustawienia", "nazwisko", "?"), "Kowalski");
    EXPECT_EQ(ini.readInteger("Ustawienia", "ZapisujCo", 15), 15);  // not an integer
    EXPECT_EQ(ini.readInteger("Ustawienia", "Usterki", 0), 7);      // the first one counts
    EXPECT_EQ(ini.readInteger("Ustawienia", "Brak", 3), 3);
    EXPECT_EQ(ini.readString("Debugowanie", "Rozklad", ""), "/tmp/a b.txt");
    EXPECT_EQ(ini.readString("Debugowanie", "Start", "x"), "");
    EXPECT_EQ(ini.readInteger("Debugowanie", "Bez", 0), 0);  // a key before any section belongs to none
    EXPECT_TRUE(ini.readBool("Ustawienia", "Usterki", false));
}

TEST(IniFile, WritingKeepsEverythingElse) {
    IniFile ini = IniFile::parse(
        "; moje ustawienia\r\n"
        "[Ustawienia]\r\n"
        "Nazwisko = Kowalski\r\n"
        "Wlasny=abc\r\n"
        "\r\n"
        "[Inne]\r\n"
        "x=1\r\n");
    ini.writeString("Ustawienia", "nazwisko", "Nowak");
    ini.writeInteger("Ustawienia", "Glosnosc", 4);
    ini.writeBool("Debugowanie", "Logowanie", false);
    EXPECT_EQ(ini.text(),
              "; moje ustawienia\r\n"
              "[Ustawienia]\r\n"
              "Nazwisko = Nowak\r\n"
              "Wlasny=abc\r\n"
              "Glosnosc=4\r\n"
              "\r\n"
              "[Inne]\r\n"
              "x=1\r\n"
              "[Debugowanie]\r\n"
              "Logowanie=0\r\n");
}

TEST(IniFile, ValuesStayOnOneLine) {
    IniFile ini;
    ini.writeString("A", "k", "x\n[B]\ny=1");
    EXPECT_EQ(ini.readString("A", "k", ""), "x [B] y=1");
    EXPECT_FALSE(ini.value("B", "y"));
}

TEST(IniFile, OldCodePageFilesAreReadAsText) {
    // "Łoś" in code page 1250.
    IniFile ini = IniFile::parse("[Ustawienia]\nNazwisko=\xA3o\x9C\n");
    EXPECT_EQ(ini.readString("Ustawienia", "Nazwisko", ""), "Łoś");
}

TEST(IniFile, SavesThroughATemporaryFileAndReportsFailure) {
    auto dir = std::filesystem::temp_directory_path() / ("nemb_ini_test_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    auto path = dir / "nemb.ini";

    IniFile ini = IniFile::load(path);  // missing: empty
    ini.writeString("Ustawienia", "Nazwisko", "Żuk");
    ini.save(path);
    EXPECT_EQ(IniFile::load(path).readString("Ustawienia", "Nazwisko", ""), "Żuk");
    EXPECT_FALSE(std::filesystem::exists(dir / "nemb.ini.tmp"));

    try {
        ini.save(dir / "brak" / "nemb.ini");
        FAIL() << "saving into a missing folder must fail";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("brak/nemb.ini"), std::string::npos) << e.what();
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace nemb
