/*
 * Keeps preferences in an encrypted XML file and reopens that file with the right password, a
 * wrong one and another cipher. Each test writes through open(), which stacks a cipher on the file
 * storage, and looks at the raw result with fileText(). Every open() builds new objects over the
 * same file, so values must be saved before a second one can read them.
 */
#include "library/cryptography/AESStringCryptographer.h"
#include "library/cryptography/RijndaelStringCryptographer.h"
#include "library/preferences/NumberPreference.h"
#include "library/preferences/PreferenceStorage.h"
#include "library/storage/KeyValueStorageCryptographer.h"
#include "library/storage/XmlKeyValueStorage.h"
#include "platform/Errors.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

using namespace Varnel;
using Storage::KeyValueStorageCryptographer;
using Storage::XmlKeyValueStorage;

namespace {

// The library's pieces together: preferences in an encrypted XML file, as a maker's other game
// would keep them.
class EncryptedXmlStorageTest : public ::testing::Test {
protected:
    TestSupport::TempDir dir{"encrypted-xml"};

    // A password or cipher that does not match the file already written makes this throw
    // InvalidOperationException instead of returning a storage. With no file yet, as at the start
    // of each test, any password is accepted.
    std::shared_ptr<KeyValueStorageCryptographer> open(const std::string& password, bool aes = false) {
        auto file = std::make_shared<XmlKeyValueStorage>(dir.path().string(), "prefs");
        std::shared_ptr<const Cryptography::IStringCryptographer> cipher;
        if (aes) {
            cipher = std::make_shared<Cryptography::AESStringCryptographer>(password);
        } else {
            cipher = std::make_shared<Cryptography::RijndaelStringCryptographer>(password);
        }
        return std::make_shared<KeyValueStorageCryptographer>(file, cipher, true);
    }
    std::string fileText() {
        std::ifstream in(dir.path() / "prefs.kvs");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(EncryptedXmlStorageTest, PreferencesSurviveReopeningWithTheRightPasswordOnly) {
    {
        // The inner scope destroys this storage before the file is read, so the checks below rest
        // on the file alone.
        Preferences::PreferenceStorage preferences(open("s3cret"));
        Preferences::NumberPreference volume("music", 0.0f, -20.0f, -80.0f, 20.0f);
        preferences.storePreference(volume);
        preferences.save();
        EXPECT_FALSE(preferences.isIntegrityViolated()) << "the wrapped file's own check";
    }
    EXPECT_EQ(fileText().find("-20"), std::string::npos) << "values are not in the clear";
    EXPECT_NE(fileText().find("name=\"music\""), std::string::npos) << "this cipher cannot encrypt keys";

    Preferences::PreferenceStorage again(open("s3cret"));
    EXPECT_EQ(again.getNumberPreferenceValue("music"), -20.0f);
    EXPECT_THROW(open("wrong"), Platform::InvalidOperationException);
    EXPECT_THROW(open("s3cret", true), Platform::InvalidOperationException) << "nor can another cipher";

    {
        // One space after the XML leaves its content as it was but changes the file, which is
        // enough to count as a violation. The scope closes the stream first, so the space is on
        // disk before the check.
        std::ofstream append(dir.path() / "prefs.kvs", std::ios::app);
        append << " ";
    }
    EXPECT_TRUE(again.isIntegrityViolated());
}

TEST_F(EncryptedXmlStorageTest, ADeterministicCipherEncryptsKeysToo) {
    {
        auto storage = open("pw", true);
        storage->storeValue("music", std::string("-20"));
        storage->save();
    }
    EXPECT_EQ(fileText().find("music"), std::string::npos);
    // A new storage finds the entry by its plain name, though that name is nowhere in the file.
    EXPECT_EQ(open("pw", true)->getValue("music", std::nullopt), "-20");
    // Another password encrypts the validation key differently, and is refused all the same.
    EXPECT_THROW(open("other", true), Platform::InvalidOperationException);
    EXPECT_THROW(open("other", false), Platform::InvalidOperationException);
}

} // namespace
