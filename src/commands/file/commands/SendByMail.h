#pragma once
// File > Send: the active document, or a JPEG copy no larger than a limit, handed to the
// desktop's mail program as an attachment. The copy lives in a private temporary file that is
// removed after the hand-over.
#include "platform/win/Geometry.h"

#include <filesystem>
#include <functional>
#include <string>

// What the Send dialog gives back.
struct SendChoice {
    bool sendCopy = true; // a converted JPEG copy rather than the file itself
    bool limitSize = false;
    int limit = 1024;     // the longest side of the copy, when limited
};

struct SendHooks {
    // The Send dialog; false when cancelled.
    std::function<bool(SendChoice& choice)> dialog;
    // Hands the attachment to the mail program; false when that failed. Unset: xdg-email.
    std::function<bool(const std::filesystem::path& attachment)> mail;
};
SendHooks& GetSendHooks();

// The size of the copy: the longer side cut to the limit, the other in proportion (integer
// division); unchanged when not limited or already small enough.
CSize SendImageSize(CSize size, bool limitSize, int limit);

// "xdg-email --attach <path>" started with an argument vector; true when it ran and
// succeeded.
bool MailWithXdgEmail(const std::filesystem::path& attachment);

class CTavrinDoc;
// The whole road of File > Send for the document; "Failed to send e-mail" when the hand-over
// fails. False when nothing was sent (cancelled, not saved, failed).
bool SendDocumentByMail(CTavrinDoc& document);
