#pragma once

#include "Model/KNBaseModel.h"

/// One of the user's classes.
struct KNMyClass : KNBaseModel {
    QString iconurl;
    QString name;
    QString create;
};
