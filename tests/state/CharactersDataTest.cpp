/*
 * Checks how the character roster is turned into a file and back, first as plain functions and
 * then through the roster object that uses them. WriteText makes JSON-like text from the records,
 * and Encode wraps it as header, record start, length, text and an end byte; Decode and ReadText
 * undo the two steps. Saving and loading use two different paths: the save file is written by a
 * reset, or by a load that finds no load file, while a load file changes the records in memory.
 * Saves are finished on a background thread, so a check of the file must flush first.
 */
#include "state/CharactersData.h"
#include "state/RosterFile.h"

#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/PlayerPrefs.h"
#include "tests/GameFixture.h"

using Character = CharactersData::Characters;

namespace {

// The length is given because the literal holds zero bytes: built from the bare literal, the
// string would end at the first of them and be empty.
const std::string kHeader("\x00\x01\x00\x00\x00\xFF\xFF\xFF\xFF\x01\x00\x00\x00\x00\x00\x00\x00", 17);
const std::string kRecordStart("\x06\x01\x00\x00\x00", 5);

std::vector<Character> Roster(std::initializer_list<const char*> names) {
    std::vector<Character> out;
    for (const char* n : names) {
        Character c;
        c.name = n;
        // The size is read before the push, so the Ids run 10, 11, 12. They differ from the
        // positions 0, 1, 2 that a reset assigns, which shows whether one took place.
        c.Id = int(out.size()) + 10;
        c.priceCoins = 500;
        c.unlock = c.selected = true;
        out.push_back(c);
    }
    return out;
}

TEST(RosterFile, OneOwnedChosenCharacterIsWrittenInTheExactContainer) {
    Character c;
    c.unlock = c.selected = true;
    const std::string text = RosterFile::WriteText({c});
    ASSERT_EQ(
        text,
        R"({"Character":[ {"Name":"", "ID":"0", "isLock":"true", "isSelected":"true", "Items":[  ]} ]})");
    // Below 128 the length fits in one byte, which the next check relies on when it writes the
    // length as a single char.
    ASSERT_LT(text.size(), 128u);
    EXPECT_EQ(RosterFile::Encode(text), kHeader + kRecordStart + char(text.size()) + text + "\x0B");
}

TEST(RosterFile, TheLengthIsSevenBitsPerByteLeastSignificantFirst) {
    // The high bit of a byte says that another follows. 200 is 72 + 1 * 128, so it becomes 0x48
    // with the high bit set, 0xC8, and then 0x01. 127 and 16383 are the last lengths to fit in one
    // and two bytes.
    struct Case {
        size_t length;
        std::string prefix;
    } cases[] = {
        {0, std::string(1, '\0')}, {127, "\x7F"},       {128, "\x80\x01"},
        {200, "\xC8\x01"},         {16383, "\xFF\x7F"}, {16384, std::string("\x80\x80\x01", 3)},
    };
    for (const Case& c : cases) {
        const std::string text(c.length, 'a');
        const std::string bytes = RosterFile::Encode(text);
        EXPECT_EQ(bytes.substr(kHeader.size() + kRecordStart.size(), c.prefix.size()), c.prefix) << c.length;
        // For a length of 200 that is 17 + 5 + 2 + 200 + 1 = 225 bytes, the last being the end
        // byte.
        EXPECT_EQ(bytes.size(), kHeader.size() + kRecordStart.size() + c.prefix.size() + c.length + 1);
        EXPECT_EQ(RosterFile::Decode(bytes), text) << c.length;
    }
}

TEST(RosterFile, NamesAreEscapedAndReadBack) {
    const std::vector<Character> roster = Roster({"Grey \"Night\" Wolf", "Lynx\\Cat"});
    const std::string text = RosterFile::WriteText(roster);
    EXPECT_NE(text.find(R"("Name":"Grey \"Night\" Wolf", "ID":"10")"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("Name":"Lynx\\Cat")"), std::string::npos) << text;
    // ReadText fills records that already exist and adds none, so the list needs its two entries
    // beforehand. It returns the problems it met; an empty result means a full read.
    std::vector<Character> read(2);
    EXPECT_TRUE(RosterFile::ReadText(read, text).empty());
    EXPECT_EQ(read[0].name, "Grey \"Night\" Wolf");
    EXPECT_EQ(read[1].Id, 11);
    EXPECT_TRUE(read[1].unlock && read[1].selected);
}

TEST(RosterFile, OnlyAContainerInExactlyThatFormatDecodes) {
    const std::string good = RosterFile::Encode(std::string(300, 'x'));
    // Stops one byte short of the whole, so each proper beginning is tried, from no bytes at all
    // to everything but the end byte.
    for (size_t n = 0; n < good.size(); ++n)
        EXPECT_EQ(RosterFile::Decode(good.substr(0, n)), std::nullopt) << n;
    std::string otherVersion = good;
    // Index 9 lies inside the 17-byte header, and index 17 below is the first byte of the record
    // start.
    otherVersion[9] = 2;
    std::string otherRecord = good;
    otherRecord[17] = 0x07;
    std::string longerLength = good;
    // The length begins at 17 + 5 = 22. 300 is 44 + 2 * 128, stored as 0xAC 0x02, so 0xAD makes it
    // 45 + 256 = 301.
    longerLength[22] = char(0xAD); // 301 instead of 300: runs into the end record
    // A byte after the end record is refused too, and so is a length of 2^35 - 1, which does not
    // fit in 32 bits and has no text behind it.
    const std::string cases[] = {otherVersion, otherRecord, longerLength, good + "x",
                                 kHeader + kRecordStart + std::string("\xFF\xFF\xFF\xFF\x7F", 5)};
    for (const std::string& bytes : cases)
        EXPECT_EQ(RosterFile::Decode(bytes), std::nullopt);
}

class CharactersDataTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        std::string error;
        // Moves both the save and the load path into the test's own folder, so it has to come
        // before any roster is saved or loaded.
        ASSERT_TRUE(engine::Application::SetDataFolder(data.path(), &error)) << error;
    }
    // Saved files are put in place by the background thread, right after their commit.
    std::optional<std::string> SavedText() {
        // Without the flush the read could come before the file is in place.
        engine::PlayerPrefs::Flush();
        auto bytes = engine::AtomicFile::Read(CharactersData::SaveFilePath());
        // A missing file and one that does not decode both give nullopt.
        return bytes ? RosterFile::Decode(*bytes) : std::nullopt;
    }
    void PlaceLoadFile(const std::string& bytes) {
        std::filesystem::create_directories(CharactersData::LoadFilePath().parent_path());
        ASSERT_TRUE(engine::AtomicFile::Write(CharactersData::LoadFilePath(), bytes));
    }
};

TEST_F(CharactersDataTest, ResetOwnsAndChoosesOnlyTheFirstAndWritesTheSaveFile) {
    CharactersData roster(Roster({"Wolf", "Lynx", "Bear"}));
    // Building a roster writes nothing; the file appears with the reset.
    EXPECT_FALSE(roster.IsSaveCharacterDataFile());
    roster.ResetData();
    engine::PlayerPrefs::Flush();
    EXPECT_TRUE(roster.IsSaveCharacterDataFile());
    EXPECT_EQ(CharactersData::SaveFilePath(),
              data.path() / "SaveSystemData" / "CharactersData" / "CharactersData+Characters[].data");
    EXPECT_EQ(SavedText(),
              R"({"Character":[ )"
              R"({"Name":"Wolf", "ID":"0", "isLock":"true", "isSelected":"true", "Items":[  ]}, )"
              R"({"Name":"Lynx", "ID":"1", "isLock":"false", "isSelected":"false", "Items":[  ]}, )"
              R"({"Name":"Bear", "ID":"2", "isLock":"false", "isSelected":"false", "Items":[  ]} ]})");
}

TEST_F(CharactersDataTest, WithoutALoadFileLoadingWritesTheSaveFileAndChangesNothing) {
    CharactersData roster(Roster({"Wolf", "Lynx"}));
    roster.LoadGameData();
    // Still the Id from Roster; a reset would have made it 1.
    EXPECT_EQ(roster.characters[1].Id, 11);
    EXPECT_EQ(SavedText(), RosterFile::WriteText(roster.characters));
    // Compared as strings, since two paths that differ just in a doubled slash are equal as paths.
    EXPECT_EQ(CharactersData::LoadFilePath().string(),
              data.path().string() + "/SaveSystemData//GameData/GameData.data");
}

TEST_F(CharactersDataTest, ALoadFileSetsNamesIdsAndFlagsButNeverReadsPastTheRoster) {
    CharactersData roster(Roster({"Wolf", "Lynx"}));
    roster.characters[1].unlock = roster.characters[1].selected = true;
    // Spaces around a number and the case of a flag do not matter: " 4 " is 4 and "TRUE" is true.
    // A third entry has no record to go to and is dropped.
    PlaceLoadFile(RosterFile::Encode(
        R"({"Character":[ {"Name":"Alpha", "ID":" 4 ", "isLock":"TRUE", "isSelected":"false"}, )"
        R"({"Name":"Beta", "ID":"x", "isLock":"no", "isSelected":""}, {"Name":"Extra", "ID":"9"} ]})"));
    roster.LoadGameData();
    EXPECT_EQ(roster.characters[0].name, "Alpha");
    EXPECT_EQ(roster.characters[0].Id, 4);
    EXPECT_TRUE(roster.characters[0].unlock);
    EXPECT_FALSE(roster.characters[0].selected);
    EXPECT_EQ(roster.characters[1].Id, 0); // not a number
    // "no" is not a word the reader knows, so its mere presence counts as true, while the empty
    // "isSelected" counts as false.
    EXPECT_TRUE(roster.characters[1].unlock);
    EXPECT_FALSE(roster.characters[1].selected);
    EXPECT_EQ(roster.characters[1].priceCoins, 500); // level design is never loaded
    EXPECT_EQ(roster.characters.size(), 2u);
}

TEST_F(CharactersDataTest, ALoadFileThatCannotBeReadLeavesTheRosterAndWritesNothing) {
    const std::string json = R"({"Character":[ {"Name":"Alpha", "ID":"4", "isLock":"false"} ]})";
    const std::string container = RosterFile::Encode(json);
    const std::string cases[] = {
        "",                                             // an empty file
        json,                                           // the text without its container
        container.substr(0, container.size() - 10),     // cut short
        RosterFile::Encode(""),                         // an empty string: nothing to read
        RosterFile::Encode(json.substr(0, 30)),         // not JSON
        RosterFile::Encode(R"({"Character":"Alpha"})"), // no list
        RosterFile::Encode(R"({"Character":[ 4 ]})"),   // an element that is not an object
    };
    for (const std::string& bytes : cases) {
        // A new roster for each case, so that a change made by one cannot hide in the next.
        CharactersData roster(Roster({"Wolf"}));
        PlaceLoadFile(bytes);
        roster.LoadGameData();
        EXPECT_EQ(roster.characters[0].name, "Wolf");
        EXPECT_EQ(roster.characters[0].Id, 10);
        EXPECT_TRUE(roster.characters[0].unlock);
        // Unlike a missing load file, an unreadable one does not lead to a save.
        EXPECT_FALSE(std::filesystem::exists(CharactersData::SaveFilePath()));
    }
}

} // namespace
