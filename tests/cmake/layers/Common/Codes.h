#pragma once

// A relative path would slip past the graph; the sandbox is never linked into the client; a file of its own folder.
#include "../Service/KNBaseService.h"
#include "moc_Codes.cpp"
#include "sandbox/School.h"
