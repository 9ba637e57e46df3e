#pragma once
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Template;
struct AudioClip;
struct Sprite;

// The packaged resources under one root folder, addressed by paths without extension:
// templates (.json), sprites (.png), audio clips (.wav, or .ogg where there is no .wav). A path that would leave the root
// (absolute, "..", "." or empty parts, backslashes) is refused with an error in the log.
// Missing resources give null without a message; callers report them in their own words.
class Resources {
 public:
  static void SetRoot(const std::filesystem::path& pRoot);
  static const std::filesystem::path& GetRoot();

  static std::shared_ptr<const Template> LoadTemplate(std::string_view pPath);
  static std::shared_ptr<const Template> LoadScene(std::string_view pName);
  static const Sprite* LoadSprite(std::string_view pPath);
  // LoadSprite for a picture that a scene, a template or the game names, so it is meant to be
  // there: when it is not, the error "sprite missing: " and the path is logged.
  static const Sprite* LoadNamedSprite(std::string_view pPath);
  static const AudioClip* LoadAudioClip(std::string_view pPath);

  // The file for a resource path with the extension, or nothing (refused paths log an error).
  static std::optional<std::filesystem::path> Resolve(std::string_view pPath, std::string_view pExtension);
  // Decodes a 16-bit PCM RIFF/WAVE file; false for anything else.
  static bool DecodeWav(std::string_view pBytes, AudioClip& pClip);
  // Forgets every loaded resource (textures and buffers belong to the backend of the engine).
  static void ClearCache();
  static int LoadCount() { return sLoadCount; }

  // Where some resources arrive while the game runs (a browser page downloads them behind the
  // menu), the platform says whether they are all in yet; until then a missing resource may
  // still come, and what needs them waits. Without a check everything is there from the start.
  static void SetArrivalCheck(std::function<bool()> pAllArrived);
  static bool AllArrived();
  // The sounds may come after everything else: a scene needs only its pictures, fonts and
  // templates, and its sounds take their clips as they arrive. Without this check a scene
  // waits for everything.
  static void SetSceneArrivalCheck(std::function<bool()> pSceneFilesArrived);
  static bool SceneFilesArrived();

 private:
  // Resolve for the first of several extensions that has a file.
  static std::optional<std::filesystem::path> ResolveFirst(std::string_view pPath,
                                                           std::initializer_list<std::string_view> pExtensions);
  static inline int sLoadCount = 0;
};

}  // namespace platform
