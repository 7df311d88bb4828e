/*
 * Covers reading, editing and saving of IniFile settings. Most tests stay in memory, going from
 * parse through the read and write calls to text(), while the last step to disk is tried in
 * temporary folders named after the process, so that parallel runs keep apart. Edits must leave
 * the rest of the text as it was, and a written value must survive a new parse. Loading reports
 * trouble through an optional string and gives empty settings, whereas saving throws.
 */
#include <gtest/gtest.h>

#include <algorithm>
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
    // Section and key both match without regard to case, and the spaces around the value are
    // dropped.
    EXPECT_EQ(ini.readString("Ustawienia", "nazwisko", "?"), "Kowalski");
    EXPECT_EQ(ini.readInteger("Ustawienia", "ZapisujCo", 15), 15);  // not an integer
    EXPECT_EQ(ini.readInteger("Ustawienia", "Usterki", 0), 7);      // the first one counts
    EXPECT_EQ(ini.readInteger("Ustawienia", "Brak", 3), 3);
    // The enclosing quotes are not part of the value.
    EXPECT_EQ(ini.readString("Debugowanie", "Rozklad", ""), "/tmp/a b.txt");
    // A key with nothing after the equals sign counts as present, so the default is not used.
    EXPECT_EQ(ini.readString("Debugowanie", "Start", "x"), "");
    EXPECT_EQ(ini.readInteger("Debugowanie", "Bez", 0), 0);  // a key before any section belongs to none
    // The stored 7 reads as true; a flag need not be exactly 1.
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
    // The key is found despite its case, and its line keeps its own spelling and the spaces around
    // the equals sign.
    ini.writeString("Ustawienia", "nazwisko", "Nowak");
    // A new key goes after the last key of its section, ahead of the blank line that parts it from
    // the next one.
    ini.writeInteger("Ustawienia", "Glosnosc", 4);
    // A missing section is added at the end, with the CRLF line ends the file already uses.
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
    // Each line break turns into a space; kept as it was, the value would open section B and
    // define y there on the next parse.
    ini.writeString("A", "k", "x\n[B]\ny=1");
    EXPECT_EQ(ini.readString("A", "k", ""), "x [B] y=1");
    EXPECT_FALSE(ini.value("B", "y"));
}

TEST(IniFile, OldCodePageFilesAreReadAsText) {
    // "Łoś" in code page 1250.
    IniFile ini = IniFile::parse("[Ustawienia]\nNazwisko=\xA3o\x9C\n");
    // Byte 0xA3 cannot start a UTF-8 character, so the text is not valid UTF-8 and has to be
    // converted from the old code page.
    EXPECT_EQ(ini.readString("Ustawienia", "Nazwisko", ""), "Łoś");
}

TEST(IniFile, SavesThroughATemporaryFileAndReportsFailure) {
    auto dir = std::filesystem::temp_directory_path() / ("nemb_ini_test_" + std::to_string(getpid()));
    // Clears what an interrupted run with the same process id may have left.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    auto path = dir / "nemb.ini";

    IniFile ini = IniFile::load(path);  // missing: empty
    ini.writeString("Ustawienia", "Nazwisko", "Żuk");
    ini.save(path);
    EXPECT_EQ(IniFile::load(path).readString("Ustawienia", "Nazwisko", ""), "Żuk");
    // The temporary file must be gone once the save has succeeded.
    EXPECT_FALSE(std::filesystem::exists(dir / "nemb.ini.tmp"));

    try {
        // The parent folder does not exist, so the save has to throw, and its message has to name
        // the target path.
        ini.save(dir / "brak" / "nemb.ini");
        FAIL() << "saving into a missing folder must fail";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("brak/nemb.ini"), std::string::npos) << e.what();
    }
    std::filesystem::remove_all(dir);
}

// What is written reads back as it was written, whatever the value and
// whatever the file it is written into.
TEST(IniFile, WhatIsWrittenReadsBackTheSame) {
    const std::string pliki[] = {
        "",
        "[Ustawienia]\nNazwisko=Kowalski\n",
        // Two byte-order marks, a lone CR: the section still starts the file.
        "\xEF\xBB\xBF\xEF\xBB\xBF[Ustawienia]\rNazwisko=",
        "\xEF\xBB\xBF[Ustawienia]\r\nNazwisko = \"x\"\r\n",
    };
    // These values clash with the parser's own rules: it trims outer spaces and strips quotes, so
    // " a " and "\"x\"" survive only if the writer protects them.
    const std::string wartosci[] = {"", "Żuk", " a ", "\t", "\"x\"", "'y'", "\"", "\"a ", "x=y; z", "a\r\nb"};
    for (const std::string& plik : pliki) {
        const IniFile przed = IniFile::parse(plik);
        const std::string odczyt = przed.readString("Ustawienia", "Nazwisko", "?");
        IniFile ini = przed;
        // Writing back what was just read must change nothing for the reader. In the empty file
        // that is the default "?", which then becomes a stored value.
        ini.writeString("Ustawienia", "Nazwisko", odczyt);
        EXPECT_EQ(IniFile::parse(ini.text()).readString("Ustawienia", "Nazwisko", "?"), odczyt) << plik;
        for (const std::string& w : wartosci) {
            // Each value goes into a fresh copy, so no case builds on the one before.
            IniFile zapis = przed;
            zapis.writeString("Ustawienia", "Nazwisko", w);
            // CR and LF are replaced one by one, so "a\r\nb" is expected with two spaces between
            // the letters.
            std::string oczekiwana = w;
            std::replace(oczekiwana.begin(), oczekiwana.end(), '\r', ' ');
            std::replace(oczekiwana.begin(), oczekiwana.end(), '\n', ' ');
            EXPECT_EQ(IniFile::parse(zapis.text()).readString("Ustawienia", "Nazwisko", "?"), oczekiwana)
                << plik << " / " << w;
        }
    }
    // The marks are written back as they were.
    EXPECT_EQ(IniFile::parse("\xEF\xBB\xBF\xEF\xBB\xBF[A]\nk=1\n").text(), "\xEF\xBB\xBF\xEF\xBB\xBF[A]\nk=1\n");
}

// A settings file that is a folder: empty settings and the reason in
// Polish on reading, a Polish refusal on writing.
TEST(IniFile, AFolderIsRefusedInPolish) {
    auto dir = std::filesystem::temp_directory_path() / ("nemb_ini_folder_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    // The folder takes the very name of the settings file, so the path exists but cannot be read
    // as a file.
    std::filesystem::create_directories(dir / "nemb.ini");
    std::string powod;
    // The reason comes back through the pointer; this load does not throw.
    const IniFile ini = IniFile::load(dir / "nemb.ini", &powod);
    EXPECT_EQ(ini.text(), "");
    EXPECT_NE(powod.find("to jest folder"), std::string::npos) << powod;
    EXPECT_NE(powod.find("Przyjęto ustawienia domyślne"), std::string::npos) << powod;
    std::string brak;
    IniFile::load(dir / "brak.ini", &brak);
    EXPECT_EQ(brak, "") << "a missing file is no error";
    try {
        ini.save(dir / "nemb.ini");
        FAIL() << "writing over a folder must fail";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("Nie można zapisać pliku ustawień"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("to jest folder"), std::string::npos) << e.what();
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace nemb
