#pragma once

#include "Model/KNBaseModel.h"

/// One of the user's classes, as the platform describes it; no screen lists them yet.
struct KNMyClass : KNBaseModel {
    QString iconurl;
    QString name;
    QString create;
};
