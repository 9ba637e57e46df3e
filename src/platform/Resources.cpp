/*
 * Turns resource names without extensions into files under one root folder and keeps the
 * templates, sprites and clips loaded from them. A load looks in its cache first, then resolves
 * the name through ResolveFirst, reads and decodes the file, and stores the result under the name.
 * Failed loads are not cached, so the next request tries the disk again. Sprites and clips also
 * use the current engine's renderer and audio device when there are any.
 */
#include "platform/Resources.h"

#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/AudioClip.h"
#include "platform/AudioDevice.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/OggVorbis.h"
#include "platform/Renderer.h"
#include "platform/Sprite.h"
#include "platform/Template.h"

namespace platform {

namespace {
std::filesystem::path& Root() {
  static std::filesystem::path root;
  return root;
}
// std::less<> lets the map be searched with a string_view directly; a std::string key is built
// only when an entry is added.
std::map<std::string, std::shared_ptr<const Template>, std::less<>>& Templates() {
  static std::map<std::string, std::shared_ptr<const Template>, std::less<>> cache;
  return cache;
}
std::map<std::string, std::unique_ptr<Sprite>, std::less<>>& Sprites() {
  static std::map<std::string, std::unique_ptr<Sprite>, std::less<>> cache;
  return cache;
}
std::map<std::string, std::unique_ptr<AudioClip>, std::less<>>& Clips() {
  static std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> cache;
  return cache;
}

std::function<bool()>& ArrivalCheck() {
  static std::function<bool()> check;
  return check;
}

std::function<bool()>& SceneArrivalCheck() {
  static std::function<bool()> check;
  return check;
}

std::optional<std::string> ReadFile(const std::filesystem::path& pFile) {
  std::ifstream in(pFile, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The casts to unsigned char stop a byte of 0x80 or more from being sign-extended over the others:
// 44 AC 00 00 reads as 0x44 + 0xAC * 256 = 44100.
std::uint32_t ReadLe32(const char* p) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(p[0])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(p[1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(p[2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(p[3])) << 24;
}
std::uint16_t ReadLe16(const char* p) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(p[0]) | static_cast<unsigned char>(p[1]) << 8);
}

// Width and height from a PNG header, for running without a renderer.
bool PngSize(const std::string& pBytes, int& pWidth, int& pHeight) {
  static const char kSignature[] = "\x89PNG\r\n\x1a\n";
  // 24 bytes reach to the end of the height: 8 of signature, 8 of chunk length and type, then two
  // big-endian sizes of 4 bytes each.
  if (pBytes.size() < 24 || std::memcmp(pBytes.data(), kSignature, 8) != 0) return false;
  auto be32 = [&](size_t at) {
    return static_cast<int>(static_cast<unsigned char>(pBytes[at]) << 24 | static_cast<unsigned char>(pBytes[at + 1]) << 16 |
                            static_cast<unsigned char>(pBytes[at + 2]) << 8 | static_cast<unsigned char>(pBytes[at + 3]));
  };
  pWidth = be32(16);
  pHeight = be32(20);
  return pWidth > 0 && pHeight > 0;
}
}  // namespace

// Empties the caches first, since their entries are keyed by names relative to the old root. The
// root is stored in canonical form because ResolveFirst compares it as text with canonical file
// paths; if that form cannot be had, the path is kept as given.
void Resources::SetRoot(const std::filesystem::path& pRoot) {
  ClearCache();
  std::error_code ec;
  std::filesystem::path canonical = pRoot.empty() ? pRoot : std::filesystem::weakly_canonical(pRoot, ec);
  Root() = ec ? pRoot : canonical;
}

const std::filesystem::path& Resources::GetRoot() { return Root(); }

std::optional<std::filesystem::path> Resources::Resolve(std::string_view pPath, std::string_view pExtension) {
  return ResolveFirst(pPath, {pExtension});
}

// The extensions are tried in order and the first existing file wins. A refused path is logged,
// while a file that is merely missing gives an empty result in silence, so callers decide whether
// that is an error.
std::optional<std::filesystem::path> Resources::ResolveFirst(std::string_view pPath,
                                                             std::initializer_list<std::string_view> pExtensions) {
  auto refuse = [&]() -> std::optional<std::filesystem::path> {
    Log::Error("resource path refused (it must stay inside the resources): " + std::string(pPath));
    return std::nullopt;
  };
  if (pPath.empty() || pPath.front() == '/' || pPath.find('\\') != std::string_view::npos ||
      pPath.find('\0') != std::string_view::npos || pPath.find(':') != std::string_view::npos) {
    return refuse();
  }
  // Checks each part between slashes. The loop also runs when start equals the size, so "a/"
  // yields the part "a" and then an empty one, and is refused.
  for (size_t start = 0; start <= pPath.size();) {
    size_t slash = pPath.find('/', start);
    std::string_view part = pPath.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (part.empty() || part == "." || part == "..") return refuse();
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  for (std::string_view extension : pExtensions) {
    std::filesystem::path file = Root() / (std::string(pPath) + std::string(extension));
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    // A link inside the resources must not lead outside them either.
    std::filesystem::path real = std::filesystem::canonical(file, ec);
    if (ec) return std::nullopt;
    // The added slash makes the prefix end at a folder boundary: with the root /data/res, the file
    // /data/res2/a.png does not match.
    auto rootText = Root().native() + "/";
    if (real.native().compare(0, rootText.size(), rootText) != 0) return refuse();
    return real;
  }
  return std::nullopt;
}

// The result is shared, so a template a caller still holds outlives ClearCache. A file that does
// not parse gives null and is read again at the next call.
std::shared_ptr<const Template> Resources::LoadTemplate(std::string_view pPath) {
  if (auto it = Templates().find(pPath); it != Templates().end()) return it->second;
  auto file = Resolve(pPath, ".json");
  if (!file) return nullptr;
  auto bytes = ReadFile(*file);
  if (!bytes) return nullptr;
  ++sLoadCount;
  std::shared_ptr<const Template> parsed = Template::Parse(*bytes, std::string(pPath));
  if (parsed) Templates().emplace(std::string(pPath), parsed);
  return parsed;
}

std::shared_ptr<const Template> Resources::LoadScene(std::string_view pName) {
  return LoadTemplate("Scenes/" + std::string(pName));
}

// The sprite belongs to the cache: the pointer stays valid as other sprites are added, but not
// after ClearCache or SetRoot. With a renderer the size comes from loading the texture; without
// one it is read from the PNG header and no texture is set.
const Sprite* Resources::LoadSprite(std::string_view pPath) {
  if (auto it = Sprites().find(pPath); it != Sprites().end()) return it->second.get();
  auto file = Resolve(pPath, ".png");
  if (!file) return nullptr;
  auto sprite = std::make_unique<Sprite>();
  sprite->mPath = std::string(pPath);
  Engine* engine = Engine::Current();
  Renderer* renderer = engine ? engine->GetRenderer() : nullptr;
  if (renderer) {
    sprite->mTexture = renderer->LoadTexture(file->string(), sprite->mWidth, sprite->mHeight);
    if (sprite->mTexture == 0) return nullptr;
  } else {
    auto bytes = ReadFile(*file);
    if (!bytes || !PngSize(*bytes, sprite->mWidth, sprite->mHeight)) return nullptr;
  }
  ++sLoadCount;
  return Sprites().emplace(std::string(pPath), std::move(sprite)).first->second.get();
}

const Sprite* Resources::LoadNamedSprite(std::string_view pPath) {
  const Sprite* sprite = LoadSprite(pPath);
  if (!sprite) Log::Error("sprite missing: " + std::string(pPath));
  return sprite;
}

// As with sprites, the cache owns the clip. The samples are decoded even without an audio device;
// a buffer is created only when the current engine has one.
const AudioClip* Resources::LoadAudioClip(std::string_view pPath) {
  if (auto it = Clips().find(pPath); it != Clips().end()) return it->second.get();
  // The desktop keeps the clips as WAVE files, the web as Ogg Vorbis.
  auto file = ResolveFirst(pPath, {".wav", ".ogg"});
  if (!file) return nullptr;
  const bool ogg = file->extension() == ".ogg";
  auto bytes = ReadFile(*file);
  auto clip = std::make_unique<AudioClip>();
  clip->mPath = std::string(pPath);
  if (!bytes || !(ogg ? OggVorbis::Decode(*bytes, *clip) : DecodeWav(*bytes, *clip))) {
    Log::Error((ogg ? "not an Ogg Vorbis clip of one or two channels: " : "not a 16-bit PCM WAVE file: ") +
               file->string());
    return nullptr;
  }
  Engine* engine = Engine::Current();
  if (AudioDevice* audio = engine ? engine->GetAudio() : nullptr) {
    clip->mBuffer = audio->CreateBuffer(clip->mSamples, clip->mChannels, clip->mSampleRate);
  }
  ++sLoadCount;
  return Clips().emplace(std::string(pPath), std::move(clip)).first->second.get();
}

// Walks the chunks after the 12 byte header, skips unknown ones, and stops at the first data
// chunk. The clip is written only there, so it is unchanged when the result is false. An empty
// data chunk still succeeds, with no samples.
bool Resources::DecodeWav(std::string_view pBytes, AudioClip& pClip) {
  if (pBytes.size() < 12 || pBytes.substr(0, 4) != "RIFF" || pBytes.substr(8, 4) != "WAVE") return false;
  bool haveFormat = false;
  int channels = 0, bits = 0, rate = 0;
  size_t at = 12;
  while (at + 8 <= pBytes.size()) {
    std::string_view id = pBytes.substr(at, 4);
    std::uint32_t size = ReadLe32(pBytes.data() + at + 4);
    size_t body = at + 8;
    // Written as a subtraction because body is at most the total size here, so it cannot wrap,
    // whereas adding a huge size to body could on a 32-bit size_t.
    if (size > pBytes.size() - body) return false;
    if (id == "fmt ") {
      if (size < 16) return false;
      int format = ReadLe16(pBytes.data() + body);
      channels = ReadLe16(pBytes.data() + body + 2);
      rate = static_cast<int>(ReadLe32(pBytes.data() + body + 4));
      bits = ReadLe16(pBytes.data() + body + 14);
      if (format != 1 || bits != 16 || channels < 1 || channels > 2 || rate < 8000 || rate > 192000) return false;
      haveFormat = true;
    } else if (id == "data") {
      // The format must come first, as the channel count is needed to divide the samples into
      // frames.
      if (!haveFormat) return false;
      size_t count = size / 2;
      // Drops an incomplete last frame: 11 bytes of stereo hold 5 whole samples, of which 4 are
      // kept.
      count -= count % static_cast<size_t>(channels);
      pClip.mSamples.resize(count);
      for (size_t i = 0; i < count; ++i) {
        pClip.mSamples[i] = static_cast<std::int16_t>(ReadLe16(pBytes.data() + body + i * 2));
      }
      pClip.mChannels = channels;
      pClip.mSampleRate = rate;
      return true;
    }
    // A chunk of 5 bytes starting at 20 is followed by one pad byte, so the next begins at 26.
    at = body + size + (size & 1);  // chunks are padded to even sizes
  }
  return false;
}

void Resources::SetArrivalCheck(std::function<bool()> pAllArrived) { ArrivalCheck() = std::move(pAllArrived); }

bool Resources::AllArrived() { return !ArrivalCheck() || ArrivalCheck()(); }

void Resources::SetSceneArrivalCheck(std::function<bool()> pSceneFilesArrived) {
  SceneArrivalCheck() = std::move(pSceneFilesArrived);
}

// Without a check of its own for scenes, waits for everything; with neither check set the answer
// is true.
bool Resources::SceneFilesArrived() { return SceneArrivalCheck() ? SceneArrivalCheck()() : AllArrived(); }

// Destroys the cached sprites and clips, so raw pointers from LoadSprite and LoadAudioClip must
// not be used afterwards.
void Resources::ClearCache() {
  Templates().clear();
  Sprites().clear();
  Clips().clear();
}

}  // namespace platform
