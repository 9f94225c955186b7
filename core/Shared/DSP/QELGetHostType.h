// Tells which host application the plug-in runs in, from the path of the
// running executable: a small host id (0 = unknown) and a display name.
#pragma once

#include <string>

class QELGetHostType
{
public:
    QELGetHostType();

    int GetHostTypeID() const { return hostTypeID; }
    std::string GetHostName() const;

    // Runs the detection now, on the running executable.
    static int GetHostType();
    // The detection for a given executable path; 0 for an empty path.
    static int GetHostTypeForPath(const std::string& path);
    // Display name of a host id; for ids without a name (0, 10, out of range)
    // the bundle name of the running executable, or its path.
    static std::string GetHostName(int id);

    // The running executable's path; empty when it cannot be had.
    static std::string GetHostPath();
    // False (outputs untouched) when the executable path is empty.
    static bool GetHostPathAndFileName(std::string& path, std::string& bundle);
    // The application bundle's file name ("Some Host.app") of an executable
    // path, or the whole path when it lies in no ".app" bundle.
    static std::string GetBundleName(const std::string& path);

    static bool isStringContained(const std::string& subject, const std::string& text, bool exactCase);
    static bool doesStringStartWith(const std::string& subject, const std::string& text, bool exactCase);

private:
    int hostTypeID;
};
