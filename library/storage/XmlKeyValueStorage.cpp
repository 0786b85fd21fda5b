/*
 * Keeps text entries in an XML file, with a cache in front that holds unsaved changes and values
 * already read. Storing and deleting change only the cache; reading looks there first, then parses
 * the file and copies what it finds into the cache. Saving merges the cache into the entries now
 * in the file, replaces the file by way of a temporary one, empties the cache and writes a hash
 * file beside it. The integrity check later compares that hash with one computed from the file on
 * disk, so unsaved changes play no part in it.
 */
#include "library/storage/XmlKeyValueStorage.h"

#include "library/cryptography/HashTools.h"
#include "library/cryptography/Utf8.h"
#include "library/tools/CommonTools.h"
#include "platform/Errors.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <fmt/format.h>
#include <new>
#include <pugixml.hpp>
#include <span>
#include <system_error>
#include <unistd.h>
#include <unordered_set>

namespace Varnel::Storage {

namespace {

using Tools::CommonTools;

// Names the source of an error in the free functions below, which have no object to pass; the
// storage's methods pass this instead.
constexpr std::string_view THROWER = "XmlKeyValueStorage";

// Whitespace-only text is kept when it is all an element holds (a value of spaces); line ends,
// entities and attribute whitespace are read the standard way, which our writer's character
// references survive.
constexpr unsigned int PARSE_OPTIONS = pugi::parse_default | pugi::parse_ws_pcdata_single;
constexpr const char* INDENT = "  ";

// The error number is taken by value, so it is fixed before formatting the message or closing a
// file can change errno.
[[noreturn]] void throwFileError(std::string_view what, const std::filesystem::path& path, int error) {
    CommonTools::throwException<Platform::InvalidOperationException>(
        THROWER, fmt::format("could not {0} {1}: {2}.", what, path.string(), std::generic_category().message(error)));
}

[[noreturn]] void throwFileError(std::string_view what, const std::filesystem::path& path,
                                 const std::error_code& error) {
    CommonTools::throwException<Platform::InvalidOperationException>(
        THROWER, fmt::format("could not {0} {1}: {2}.", what, path.string(), error.message()));
}

// Closes on every way out, so no error leaves a file open.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        // A failed open leaves a negative number here, and so does close(); neither may be closed
        // again.
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    // Closing reports the last write errors some file systems hold back.
    int close() {
        const int result = ::close(fd_);
        // Cleared even when closing failed: the number may already belong to another open file,
        // which a second close from the destructor would hit.
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

// The whole file, or nothing when it does not exist.
std::optional<std::string> readFile(const std::filesystem::path& path) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) {
        // A missing file is an ordinary answer, since a storage has no file before its first save.
        // Other failures, such as denied access, must not pass for an empty storage.
        if (errno == ENOENT) {
            return std::nullopt;
        }
        throwFileError("open", path, errno);
    }
    std::string bytes;
    std::array<char, 64 * 1024> chunk;
    while (true) {
        // Reads until the end instead of asking for the size first. A file of 100000 bytes may
        // arrive as 65536, then 34464, then 0, which marks the end. A signal can interrupt the
        // call before it has read anything, and it is then simply repeated.
        const ssize_t count = ::read(file.get(), chunk.data(), chunk.size());
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            throwFileError("read", path, errno);
        }
        if (count == 0) {
            return bytes;
        }
        bytes.append(chunk.data(), static_cast<std::size_t>(count));
    }
}

bool fileExists(const std::filesystem::path& path) {
    std::error_code error;
    // A path that does not exist is no error for this overload, so an error here means that the
    // question could not be answered.
    const bool exists = std::filesystem::exists(path, error);
    if (error) {
        throwFileError("look for", path, error);
    }
    return exists;
}

void removeIfPresent(const std::filesystem::path& path) {
    std::error_code error;
    // Removing a file that is not there succeeds, so callers need not check first.
    std::filesystem::remove(path, error);
    if (error) {
        throwFileError("delete", path, error);
    }
}

// Writes the bytes to `temporary`, flushes them to the disk and renames the file over `target`, which
// the file system replaces in one step: there is no moment without a complete target.
void writeReplacing(const std::filesystem::path& target, const std::filesystem::path& temporary,
                    std::string_view bytes) {
    {
        // The temporary file must lie on the same file system as the target, or the rename below
        // fails. The paths built by pathWithExtension share one folder.
        FileDescriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
        if (file.get() < 0) {
            throwFileError("create", temporary, errno);
        }
        std::size_t written = 0;
        while (written < bytes.size()) {
            // One call may take fewer bytes than offered: if 6 of 10 are written, the next round
            // starts at offset 6 with the remaining 4.
            const ssize_t count = ::write(file.get(), bytes.data() + written, bytes.size() - written);
            if (count < 0) {
                if (errno == EINTR) {
                    continue;
                }
                throwFileError("write", temporary, errno);
            }
            written += static_cast<std::size_t>(count);
        }
        // The contents must reach the disk before the rename. Otherwise a power loss could leave
        // the new name on a file whose bytes never arrived, with the old one already gone.
        if (::fsync(file.get()) != 0) {
            throwFileError("flush", temporary, errno);
        }
        // Closed by hand so that a late write error still stops the replacement; the destructor
        // would drop it.
        if (file.close() != 0) {
            throwFileError("write", temporary, errno);
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, target, error);
    if (error) {
        // A second error variable keeps the rename's own error for the message, whatever the
        // cleanup does.
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throwFileError(fmt::format("replace {0} with", target.string()), temporary, error);
    }
}

// XML carries any Unicode text but NUL; byte strings that are not UTF-8 have no text to carry.
bool isXmlText(std::string_view text) {
    return text.find('\0') == std::string_view::npos && Cryptography::Utf8::isWellFormed(text);
}

std::string_view describeParseFailure(pugi::xml_parse_status status) {
    switch (status) {
    case pugi::status_no_document_element:
        return "it holds no element";
    case pugi::status_bad_pi:
        return "the declaration or a processing instruction is broken";
    case pugi::status_bad_comment:
        return "a comment is not closed";
    case pugi::status_bad_cdata:
        return "a CDATA section is not closed";
    case pugi::status_bad_doctype:
        return "the document type declaration is broken";
    case pugi::status_bad_pcdata:
        return "some text is broken";
    case pugi::status_unrecognized_tag:
    case pugi::status_bad_start_element:
        return "a tag is broken";
    case pugi::status_bad_attribute:
        return "an attribute is broken";
    case pugi::status_bad_end_element:
        return "a closing tag is broken";
    case pugi::status_end_element_mismatch:
        return "an element is not closed, or a closing tag does not match its opening tag";
    case pugi::status_out_of_memory:
        return "there is not enough memory to read it";
    default:
        return "it can't be read";
    }
}

void parseXml(pugi::xml_document& document, const std::filesystem::path& path, const std::string& bytes) {
    // The document copies the buffer, so its nodes stay usable after the caller's bytes are gone.
    // A file without any element, an empty one included, is a failure here and not an empty
    // storage.
    const pugi::xml_parse_result result = document.load_buffer(bytes.data(), bytes.size(), PARSE_OPTIONS);
    if (!result) {
        CommonTools::throwException<Platform::FormatException>(
            THROWER, fmt::format("{0}: the file is not well-formed XML: {1} (near byte {2}).", path.string(),
                                 describeParseFailure(result.status), result.offset));
    }
}

// Read and parsed, or false when there is no file.
bool loadXml(pugi::xml_document& document, const std::filesystem::path& path) {
    const std::optional<std::string> bytes = readFile(path);
    if (!bytes) {
        return false;
    }
    parseXml(document, path, *bytes);
    return true;
}

// The next element after `node` in document order within `root`, without recursion: a hand-made file
// may nest deeper than any stack.
pugi::xml_node nextElement(pugi::xml_node node, pugi::xml_node root) {
    pugi::xml_node next = node.first_child();
    while (true) {
        if (!next) {
            // Nothing lies below, so climb until a node has a next sibling. Reaching root means
            // that the walk is over; the test against root also keeps it from leaving the subtree.
            while (node != root && !node.next_sibling()) {
                node = node.parent();
            }
            if (node == root) {
                return {};
            }
            next = node.next_sibling();
        }
        if (next.type() == pugi::node_element) {
            return next;
        }
        // Text, comments and the like are stepped over: the cleared next sends the loop on to this
        // node's sibling, or up from it.
        node = next;
        next = {};
    }
}

// Visits entries at any depth, in document order, until the visitor returns false. A null root
// ends the walk at once, which writeStorageText relies on when there is no file yet.
template <class Visit>
void forEachEntry(pugi::xml_node root, Visit visit) {
    for (pugi::xml_node node = nextElement(root, root); node; node = nextElement(node, root)) {
        if (std::string_view(node.name()) == XmlKeyValueStorage::STORAGE_ENTRY_NODE_NAME) {
            if (!visit(node)) {
                return;
            }
        }
    }
}

std::string_view keyOf(pugi::xml_node entry) {
    return entry.attribute(XmlKeyValueStorage::STORAGE_KEY_ATTRIBUTE_NAME.data()).value();
}

class StringWriter : public pugi::xml_writer {
public:
    // The library may deliver the document in several pieces, so they are appended.
    void write(const void* data, std::size_t size) override { text.append(static_cast<const char*>(data), size); }
    std::string text;
};

// The writer puts carriage returns of text into the file as they are, and a reader turns them into
// line feeds; the character reference survives. Attribute values are already escaped, and the writer
// adds no carriage return of its own, so every raw one belongs to a text value.
std::string writeXml(const pugi::xml_document& document) {
    StringWriter writer;
    document.save(writer, INDENT, pugi::format_indent, pugi::encoding_utf8);
    std::string text;
    text.reserve(writer.text.size());
    for (const char c : writer.text) {
        if (c == '\r') {
            text += "&#13;";
        } else {
            text += c;
        }
    }
    return text;
}

// Returns the root element for the caller to fill. The name is read as a C string, so the view
// passed in must end in a NUL.
pugi::xml_node beginDocument(pugi::xml_document& document, std::string_view rootName) {
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    return document.append_child(rootName.data());
}

void appendEntry(pugi::xml_node root, std::string_view key, std::string_view value) {
    pugi::xml_node entry = root.append_child(XmlKeyValueStorage::STORAGE_ENTRY_NODE_NAME.data());
    // The document reports a failed allocation only by its answers; an entry must not go missing quietly.
    const bool added = entry &&
                       entry.append_attribute(XmlKeyValueStorage::STORAGE_KEY_ATTRIBUTE_NAME.data())
                           .set_value(key.data(), key.size()) &&
                       entry.append_child(pugi::node_pcdata).set_value(value.data(), value.size());
    if (!added) {
        throw std::bad_alloc();
    }
}

// Hashes the decimal byte sum followed directly by the read count. Bytes 65 and 66 give 131 - 1 =
// 130 and 2 + 1 = 3, so "1303" is hashed; an absent file gives "00" and an empty one "-11". Hash
// files already written depend on this exact text.
std::string storageHashOf(std::optional<std::string_view> bytes) {
    std::int64_t sum = 0;
    std::int64_t count = 0;
    if (bytes) {
        for (const char c : *bytes) {
            // Without the cast, bytes above 127 would count as negative where char is signed.
            sum += static_cast<unsigned char>(c);
        }
        // The end of the file counts as one more read of -1.
        sum -= 1;
        count = static_cast<std::int64_t>(bytes->size()) + 1;
    }
    const std::string text = fmt::format("{0}{1}", sum, count);
    return Cryptography::HashTools::computeHashHexString(
        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), Cryptography::HashType::SHA256);
}

} // namespace

std::optional<std::size_t> XmlKeyValueStorage::Cache::indexOf(const std::string& key) const {
    const auto found = index_.find(key);
    if (found == index_.end()) {
        return std::nullopt;
    }
    return found->second;
}

// A new key is indexed at the position its entry is about to take, and a known key keeps its
// place: putting a, b and a again leaves a at 0 and b at 1. Entries must not be reordered or
// removed one by one, or the index would point at the wrong ones.
void XmlKeyValueStorage::Cache::put(const std::string& key, std::optional<std::string> value) {
    const auto [found, inserted] = index_.try_emplace(key, entries_.size());
    if (inserted) {
        entries_.emplace_back(key, std::move(value));
    } else {
        entries_[found->second].second = std::move(value);
    }
}

void XmlKeyValueStorage::Cache::clear() {
    entries_.clear();
    index_.clear();
}

// Touches no file, so an unreadable or malformed one shows up at the first read that needs it or
// at the first save with changes.
XmlKeyValueStorage::XmlKeyValueStorage(const std::string& location, const std::string& name)
    : location(location), name(name) {
    if (location.empty()) {
        CommonTools::throwStringEmptyOrNullException(this, "location");
    }
    if (name.empty()) {
        CommonTools::throwStringEmptyOrNullException(this, "name");
    }
}

// The text is checked now, while the caller can still react, and not when the whole storage is
// saved. No value and empty text are both accepted; save treats them as a removal.
void XmlKeyValueStorage::storeValue(const std::string& key, const std::optional<std::string>& value) {
    validateKey(key);
    if (value && !isXmlText(*value)) {
        CommonTools::throwException<Platform::ArgumentException>(
            this, fmt::format("the value of {0} can't be kept in an XML file: it holds a NUL character or is not "
                              "valid UTF-8.",
                              key));
    }
    storeValueToCache(key, value);
}

void XmlKeyValueStorage::deleteValue(const std::string& key) {
    validateKey(key);
    deleteValueFromCache(key);
}

std::optional<std::string> XmlKeyValueStorage::getValue(const std::string& key,
                                                        const std::optional<std::string>& defaultValue) {
    // hasKey also loads: a value found only in the file is in the cache once it returns true. A
    // key marked for removal is still in the cache and therefore gives no value, not the default.
    if (hasKey(key)) {
        return getValueFromCache(key, defaultValue);
    }
    return defaultValue;
}

bool XmlKeyValueStorage::hasKey(const std::string& key) {
    // An invalid key is simply not there; only storing and deleting raise an error for it.
    if (!isValidKey(key)) {
        return false;
    }
    if (hasCacheKey(key)) {
        return true;
    }
    // This parses the whole file. A hit is cached, so the next lookup of that key is cheap, but an
    // absent key costs a parse each time. An entry with empty text counts as absent, just as save
    // leaves it out.
    std::optional<std::string> value = getValueFromXml(key, std::nullopt);
    if (value && !value->empty()) {
        storeValueToCache(key, std::move(value));
        return true;
    }
    return false;
}

void XmlKeyValueStorage::save() {
    // With nothing stored, deleted or read since the last save, no file is created or rewritten.
    if (cache.empty()) {
        return;
    }
    // Everything is read and checked before any file changes, so a file we can't read stays as it was.
    const std::string text = writeStorageText();
    std::error_code error;
    const std::filesystem::path folder = getStoragePath().parent_path();
    // Creates missing parent folders as well; a folder that already exists is no error.
    std::filesystem::create_directories(folder, error);
    if (error) {
        throwFileError("create the folder", folder, error);
    }
    removeIfPresent(getTempStoragePath());
    writeReplacing(getStoragePath(), getTempStoragePath(), text);
    // Only now are the values safe in the file; a save that failed before keeps them for the next try.
    cache.clear();
    // Computed from the very bytes just written, so calculateStorageHash gets the same result from
    // the unchanged file.
    saveHash(storageHashOf(text));
}

// Builds the new file text from the file's entries and the cache without changing either. Entries
// keep their order in the file, cached values take the place of old ones, and new keys follow in
// cache order. With a=1, b=2 in the file and b removed, c=3 in the cache, the result is a=1, c=3.
std::string XmlKeyValueStorage::writeStorageText() const {
    pugi::xml_document existing;
    pugi::xml_node existingRoot;
    if (loadXml(existing, getStoragePath())) {
        existingRoot = existing.document_element();
        if (std::string_view(existingRoot.name()) != STORAGE_ROOT_NODE_NAME) {
            // Writing our entries over it would lose a file that was never ours.
            CommonTools::throwException<Platform::FormatException>(
                this, fmt::format("{0}: the file is not a key-value storage: its root element is <{1}>, not <{2}>.",
                                  getStoragePath().string(), existingRoot.name(), STORAGE_ROOT_NODE_NAME));
        }
    }

    pugi::xml_document document;
    const pugi::xml_node root = beginDocument(document, STORAGE_ROOT_NODE_NAME);
    // Marks cache entries that already had their turn at their place in the file, so the second
    // loop does not write them twice.
    std::vector<bool> taken(cache.size(), false);
    // Reads answer with a key's first entry, so a hand-made later duplicate was never seen: it goes.
    std::unordered_set<std::string_view> written;
    forEachEntry(existingRoot, [&](pugi::xml_node entry) {
        const std::string_view key = keyOf(entry);
        std::string_view value = entry.text().get();
        // The views in this set point into the existing document, which outlives it. A key is
        // recorded even when its value is then dropped; otherwise a later duplicate would bring a
        // deleted key back.
        if (!key.empty() && !written.insert(key).second) {
            return true;
        }
        // The cache wins over the file. No value in the cache becomes empty text, and the test
        // below then leaves the entry out: this is how a deletion reaches the file.
        if (const auto index = cache.indexOf(std::string(key))) {
            taken[*index] = true;
            const std::optional<std::string>& cached = cache.entries()[*index].second;
            value = cached ? std::string_view(*cached) : std::string_view();
        }
        if (!value.empty()) {
            appendEntry(root, key, value);
        }
        return true;
    });
    for (std::size_t i = 0; i < cache.size(); ++i) {
        const auto& [key, value] = cache.entries()[i];
        // Keys that are not in the file yet. One stored and then deleted before any save ends here
        // without leaving a trace.
        if (!taken[i] && value && !value->empty()) {
            appendEntry(root, key, *value);
        }
    }
    return writeXml(document);
}

// Takes effect on disk at once, unlike deleteValue. The cache goes too, or a later save would
// write its values into a new file.
void XmlKeyValueStorage::deleteAll() {
    removeIfPresent(getStoragePath());
    removeIfPresent(getHashPath());
    removeIfPresent(getTempStoragePath());
    removeIfPresent(getTempHashPath());
    cache.clear();
}

bool XmlKeyValueStorage::isIntegrityViolated() {
    const bool storageExists = fileExists(getStoragePath());
    const bool hashExists = fileExists(getHashPath());
    // Neither file means that nothing was saved yet, or that deleteAll ran. One without the other
    // is a violation, because save writes both and deleteAll removes both.
    if (!storageExists && !hashExists) {
        return false;
    }
    if (storageExists != hashExists) {
        return true;
    }
    const std::optional<std::string> stored = getStoredHash();
    // A hash file with a foreign root element yields no hash and counts as a violation too.
    return !stored || *stored != calculateStorageHash();
}

const std::filesystem::path& XmlKeyValueStorage::getStoragePath() const {
    return pathWithExtension(storagePath, STORAGE_FILE_EXTENSION);
}

const std::filesystem::path& XmlKeyValueStorage::getTempStoragePath() const {
    return pathWithExtension(storageTempPath, STORAGE_TEMP_FILE_EXTENSION);
}

const std::filesystem::path& XmlKeyValueStorage::getHashPath() const {
    return pathWithExtension(hashPath, HASH_FILE_EXTENSION);
}

const std::filesystem::path& XmlKeyValueStorage::getTempHashPath() const {
    return pathWithExtension(hashTempPath_, HASH_TEMP_FILE_EXTENSION);
}

// Builds the path on first use and keeps it in the field passed in, so the returned reference
// stays valid as long as the storage and that field do. The getters are const, so these fields
// have to be mutable.
const std::filesystem::path& XmlKeyValueStorage::pathWithExtension(std::optional<std::filesystem::path>& path,
                                                                   std::string_view extension) const {
    if (!path) {
        path = std::filesystem::path(location) / name;
        path->replace_extension(extension);
    }
    return *path;
}

std::string XmlKeyValueStorage::calculateStorageHash() const {
    const std::optional<std::string> bytes = readFile(getStoragePath());
    return storageHashOf(bytes ? std::optional<std::string_view>(*bytes) : std::nullopt);
}

// Reads back what saveHash writes: the hash as the root element's text.
std::optional<std::string> XmlKeyValueStorage::getStoredHash() const {
    pugi::xml_document document;
    if (!loadXml(document, getHashPath())) {
        return std::nullopt;
    }
    const pugi::xml_node root = document.document_element();
    if (std::string_view(root.name()) != HASH_ROOT_NODE_NAME) {
        return std::nullopt;
    }
    return std::string(root.text().get());
}

std::optional<std::string> XmlKeyValueStorage::getValueFromXml(const std::string& key,
                                                               const std::optional<std::string>& defaultValue) const {
    pugi::xml_document document;
    if (!loadXml(document, getStoragePath())) {
        return defaultValue;
    }
    const pugi::xml_node root = document.document_element();
    // Reading treats a foreign file as holding no entries, while writeStorageText refuses to
    // replace it.
    if (std::string_view(root.name()) != STORAGE_ROOT_NODE_NAME) {
        return defaultValue;
    }
    std::optional<std::string> found = defaultValue;
    forEachEntry(root, [&](pugi::xml_node entry) {
        if (keyOf(entry) != key) {
            return true;
        }
        // Copied, because the text belongs to the document, which is gone when this method
        // returns. Returning false stops at the first match, the entry that writeStorageText keeps
        // among duplicates.
        found = std::string(entry.text().get());
        return false;
    });
    return found;
}

std::optional<std::string> XmlKeyValueStorage::getValueFromCache(const std::string& key,
                                                                 const std::optional<std::string>& defaultValue) const {
    const auto index = cache.indexOf(key);
    // The default is for keys the cache does not know; a known key without a value answers
    // std::nullopt.
    return index ? cache.entries()[*index].second : defaultValue;
}

void XmlKeyValueStorage::storeValueToCache(const std::string& key, const std::optional<std::string>& value) {
    cache.put(key, value);
}

void XmlKeyValueStorage::deleteValueFromCache(const std::string& key) {
    // The key stays in the cache as a marker. Were it dropped instead, hasKey would find the old
    // value in the file again and save would keep it there.
    cache.put(key, std::nullopt);
}

bool XmlKeyValueStorage::hasCacheKey(const std::string& key) const {
    return cache.contains(key);
}

// Guards both ways into the cache that callers have, so save meets no key from them that XML can't
// carry.
void XmlKeyValueStorage::validateKey(const std::string& key) const {
    if (!isValidKey(key)) {
        CommonTools::throwException<Platform::ArgumentException>(this, fmt::format("invalid key provided: {0}", key));
    }
    if (!isXmlText(key)) {
        CommonTools::throwException<Platform::ArgumentException>(
            this, "a key can't be kept in an XML file when it holds a NUL character or is not valid UTF-8.");
    }
}

// Runs after the storage file is in place and uses the same replacing write, so a reader finds
// either the old hash or the new one, not half of one.
void XmlKeyValueStorage::saveHash(const std::string& hash) {
    pugi::xml_document document;
    beginDocument(document, HASH_ROOT_NODE_NAME).text().set(hash.c_str());
    writeReplacing(getHashPath(), getTempHashPath(), writeXml(document));
}

} // namespace Varnel::Storage
