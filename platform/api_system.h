// Resources and system services: string table, dialog templates, named
// mutex, sleeping, sound, the module. Included by platform/api.h.
#pragma once

#include "platform/api.h"

// ---- Resources (one module: the instance argument is not checked)
inline LPCWSTR MAKEINTRESOURCE(WORD id) {
  return reinterpret_cast<LPCWSTR>(static_cast<std::uintptr_t>(id));
}
inline const LPCWSTR RT_DIALOG = MAKEINTRESOURCE(5);

// Copies at most size - 1 characters and a terminator; returns the number
// copied, 0 for a missing string or a size below 1.
int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int size);
// Dialog templates only (RT_DIALOG, numeric name).
HRSRC FindResourceW(HINSTANCE instance, LPCWSTR name, LPCWSTR type);
// For a dialog template: a const DLGTEMPLATEW*.
HGLOBAL LoadResource(HINSTANCE instance, HRSRC resource);

// The one module of the program.
HINSTANCE GetModuleHandleW(LPCWSTR name);
// Full path of the running executable (the module argument is ignored: there
// is one module). Returns the length copied, cut to size - 1 characters.
DWORD GetModuleFileNameW(HINSTANCE module, wchar_t* path, DWORD size);

// ---- Errors
inline constexpr DWORD ERROR_SUCCESS = 0;
inline constexpr DWORD ERROR_ACCESS_DENIED = 5;
inline constexpr DWORD ERROR_NOT_ENOUGH_MEMORY = 8;
inline constexpr DWORD ERROR_INVALID_PARAMETER = 87;
inline constexpr DWORD ERROR_ALREADY_EXISTS = 183;
inline constexpr LONG E_FAIL = static_cast<LONG>(0x80004005u);
DWORD GetLastError();
void SetLastError(DWORD error);

// ---- Named mutex: a real lock shared between processes (a locked file in
// the folder the program set with platform::SetLockFolder, removed when its
// holder closes it or exits), keyed by the name and the namespace that the
// program set (platform::SetMutexNamespace). When another holder exists the
// handle is still returned and GetLastError gives ERROR_ALREADY_EXISTS. A
// lock file that is a link or not the user's own is refused (null, ERROR_ACCESS_DENIED).
// Attributes and initial ownership are ignored.
HANDLE CreateMutexW(void* attributes, BOOL initialOwner, LPCWSTR name);
BOOL CloseHandle(HANDLE handle);

void Sleep(DWORD milliseconds);

// ---- Sound: handed to the backend, which plays it asynchronously; a new
// sound replaces one that is playing, a missing file plays nothing. A null
// name stops the sound.
inline constexpr UINT SND_ASYNC = 0x0001;
inline constexpr UINT SND_NODEFAULT = 0x0002;
BOOL sndPlaySoundW(LPCWSTR path, UINT flags);
