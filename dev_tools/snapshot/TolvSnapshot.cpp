/*
 * Gathers the sources' bytes into one compressed bundle, saves it and lets the developer choose
 * where it goes. Take drives the path: BuildBundle runs the sources, WriteToDisk stores the result
 * and replaces the last file, and the choice window calls Write with the chosen name. Sources and
 * writers have to be added before the Take that should use them. Initialize supplies the windows
 * and the log subscription; without it Take still writes the file but offers no choice.
 */
#include "dev_tools/snapshot/TolvSnapshot.h"

#include <exception>
#include <regex>
#include <stdexcept>
#include <system_error>

#include "dev_tools/snapshot/ChooseSnapshotWriterWindow.h"
#include "dev_tools/snapshot/SnapshotErrorOccuredWindow.h"
#include "dev_tools/snapshot/SnapshotText.h"
#include "engine/core/EngineLog.h"
#include "engine/platform/DeviceClock.h"
#include "engine/records/Json.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTemplates.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/compression/Compression.h"
#include "framework/encoding/Base64.h"

namespace Tolv::Dev::Snapshot {

namespace {

// The holder outlives the tool it owns, so DestroyInstance can empty it and a later Instance call
// makes a fresh tool with no sources or writers.
std::unique_ptr<TolvSnapshot>& Shared() {
    static std::unique_ptr<TolvSnapshot> instance;
    return instance;
}

} // namespace

TolvSnapshot& TolvSnapshot::Instance() {
    std::unique_ptr<TolvSnapshot>& instance = Shared();
    if (!instance) {
        instance.reset(new TolvSnapshot());
    }
    return *instance;
}

void TolvSnapshot::DestroyInstance() {
    Shared().reset();
}

TolvSnapshot::~TolvSnapshot() {
    // The subscription ends before the canvas goes, so an error logged during the teardown no
    // longer reaches the window.
    Destroy();
    if (Engine::SceneObject* object = canvas.Get()) {
        Engine::SceneObject::Destroy(object);
    }
}

void TolvSnapshot::Initialize() {
    if (initialized) {
        return;
    }
    Engine::SceneObject* object = Engine::SceneTemplates::Instantiate(Constants::CANVAS_RESOURCE);
    // The throw leaves initialized false, so a later call tries again.
    if (object == nullptr) {
        throw std::runtime_error(std::string("the snapshot canvas \"") +
                                 Constants::CANVAS_RESOURCE + "\" cannot be made");
    }
    object->KeepAcrossSceneLoads();
    canvas = Engine::Handle<Engine::SceneObject>(object);
    chooseSnapshotWriterWindow = Engine::Handle<ChooseSnapshotWriterWindow>(
        object->GetComponentBelow<ChooseSnapshotWriterWindow>(true));
    snapshotErrorOccuredWindow = Engine::Handle<SnapshotErrorOccuredWindow>(
        object->GetComponentBelow<SnapshotErrorOccuredWindow>(true));
    // The callback holds this, so the subscription must not outlive the tool. It asks for the
    // window at each entry and skips the entry when the handle gives none.
    logSubscription = Engine::EngineLog::Subscribe([this](const Engine::LogEntry& entry) {
        if (entry.level != Engine::LogLevel::Error && entry.level != Engine::LogLevel::Exception) {
            return;
        }
        if (SnapshotErrorOccuredWindow* window = ErrorWindow()) {
            window->Show();
        }
    });
    initialized = true;
}

void TolvSnapshot::Destroy() {
    // Assigning an empty subscription drops the old one; the canvas and the initialized flag stay
    // as they are.
    logSubscription = {};
}

void TolvSnapshot::AddSnapshot(std::unique_ptr<ISnapshot> source) {
    if (source) {
        snapshots.push_back(std::move(source));
    }
}

void TolvSnapshot::AddWriter(std::unique_ptr<ISnapshotWriter> writer) {
    if (!writer) {
        return;
    }
    // The name is read once here and kept beside the writer; later lookups use this copy and not
    // Name().
    std::string name = writer->Name();
    for (const auto& [existing, ignored] : writers) {
        if (existing == name) {
            throw std::invalid_argument("a snapshot writer named \"" + name +
                                        "\" is already added");
        }
    }
    writers.emplace_back(std::move(name), std::move(writer));
}

std::vector<std::string> TolvSnapshot::WriterNames() const {
    std::vector<std::string> names;
    for (const auto& [name, writer] : writers) {
        names.push_back(name);
    }
    return names;
}

std::string TolvSnapshot::BuildBundle() {
    Engine::Json bundle = Engine::Json::object();
    for (const std::unique_ptr<ISnapshot>& source : snapshots) {
        const std::string name = source->FileName();
        // Checked before the source runs. Since Take builds the whole bundle before it writes,
        // this throw leaves the disk and the previous snapshot untouched.
        if (bundle.contains(name)) {
            throw std::logic_error("two snapshot sources write \"" + name + "\"");
        }
        std::vector<std::uint8_t> bytes;
        // A failing source costs only its own entry: its bytes become the failure text with the
        // error's description, and the loop goes on. Logging the error also brings up the error
        // window when the log is being watched.
        try {
            bytes = source->Take();
        } catch (...) {
            const std::exception_ptr error = std::current_exception();
            bytes =
                SnapshotText::Bytes(Constants::FAILURE_TEXT + Engine::EngineLog::Describe(error));
            Engine::EngineLog::LogException(error);
        }
        bundle[name] = Framework::Utils::Base64::Encode(
            Framework::Utils::Compression::Compress(std::span<const std::uint8_t>(bytes)));
    }
    return bundle.dump();
}

std::filesystem::path TolvSnapshot::Take() {
    // The file is on disk before a writer is offered, so it remains there even if the developer
    // picks none.
    const std::filesystem::path path = WriteToDisk(BuildBundle());
    if (ChooseSnapshotWriterWindow* window = ChooseWindow()) {
        // The path is captured by value because the choice can come after this method has
        // returned.
        window->Show(WriterNames(), [this, path](const std::string& name) { Write(name, path); });
    }
    return path;
}

std::filesystem::path TolvSnapshot::WriteToDisk(const std::string& dump) {
    const std::vector<std::uint8_t> compressed = Framework::Utils::Compression::Compress(dump);
    Engine::PlayerPrefs& prefs = Engine::PlayerPrefs::Shared();
    // Read before the same key is overwritten below, as this is the only record of which file to
    // delete.
    const std::string previous = prefs.GetString(Constants::LAST_SNAPSHOT_PATH_KEY);
    const std::filesystem::path path =
        Engine::DataFolder::Ensure() /
        (Constants::FILE_PREFIX +
         std::to_string(SnapshotText::FileTime(Engine::Platform::DeviceClock::Now())) +
         Constants::FILE_EXTENSION);
    std::string error;
    if (!Engine::AtomicFile::Write(
            path,
            std::string_view(reinterpret_cast<const char*>(compressed.data()), compressed.size()),
            error)) {
        throw std::runtime_error("Cannot write the snapshot " + path.string() + ": " + error);
    }
    // Stored only after a successful write and saved before the old file is deleted, so a failed
    // write leaves the preference on the previous snapshot.
    prefs.SetString(Constants::LAST_SNAPSHOT_PATH_KEY, path.string());
    prefs.Save();
    // The previous snapshot goes only now that the new one is written, and only when it is one
    // of our own files: the preference is outside data and may name anything.
    if (!previous.empty() && std::filesystem::path(previous) != path) {
        // The error-code forms do not throw for file system errors: a previous file that can't be
        // deleted only causes a warning, and the new snapshot still counts as taken.
        std::error_code code;
        if (IsOwnSnapshotFile(previous)) {
            std::filesystem::remove(previous, code);
            if (code) {
                Engine::EngineLog::LogWarning("Cannot delete the previous snapshot " + previous +
                                              ": " + code.message());
            }
        } else if (std::filesystem::exists(previous, code)) {
            Engine::EngineLog::LogWarning("Left " + previous +
                                          " in place: it is not a snapshot of the data folder");
        }
    }
    return path;
}

void TolvSnapshot::Write(const std::string& writerName, const std::filesystem::path& filePath) {
    // AddWriter keeps names unique, so the first match is the only one.
    for (const auto& [name, writer] : writers) {
        if (name == writerName) {
            try {
                writer->Write(filePath);
            } catch (...) {
                // A writer's failure is logged and goes no further; this method does not touch the
                // file.
                Engine::EngineLog::LogException(std::current_exception());
            }
            return;
        }
    }
}

// Name, kind and folder must all pass, and any doubt answers false, which makes WriteToDisk leave
// the file alone. The name has to match as a whole: "Snapshot12.tolv" passes,
// "Snapshot12.tolv.bak" does not.
bool TolvSnapshot::IsOwnSnapshotFile(const std::filesystem::path& path) {
    static const std::regex NAME("Snapshot[0-9]+\\.tolv");
    if (!std::regex_match(path.filename().string(), NAME)) {
        return false;
    }
    std::error_code code;
    // symlink_status looks at the link itself, so a link with a fitting name is refused, as is a
    // path that does not exist.
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(path, code))) {
        return false;
    }
    // A bare file name has no parent, and an empty path cannot be resolved, so the current folder
    // takes its place.
    const std::filesystem::path parent = path.has_parent_path() ? path.parent_path() : ".";
    const std::filesystem::path folder = std::filesystem::canonical(parent, code);
    if (code) {
        return false;
    }
    // Both folders are compared in resolved form, so links or ".." in either path do not matter. A
    // file in a subfolder of the data folder fails, as its parent differs.
    const std::filesystem::path data = std::filesystem::canonical(Engine::DataFolder::Path(), code);
    return !code && folder == data;
}

void TolvSnapshot::TakeSnapshotCommand() {
    Instance().Take();
}

} // namespace Tolv::Dev::Snapshot
