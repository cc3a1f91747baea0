/*
 * Turns identity and tree codes into the labels that people read, from tables built on the first
 * call of each function. An unknown identity gives an empty text.
 */
#include "Common/Codes.h"

#include <QHash>

QString identityTypeLabel(const QString &identityType)
{
    static const QHash<QString, QString> labels = {
        {IDENTITY_TYPE_SYSTEM_ADMIN, "系统管理员"},
        {IDENTITY_TYPE_TEACHER, "教师"},
        {IDENTITY_TYPE_SCHOOL_ADMIN, "学校管理者"},
        {IDENTITY_TYPE_CITY_ADMIN, "地市管理员"},
        {IDENTITY_TYPE_AGENT, "代理商"},
        {IDENTITY_TYPE_PARENT, "学生家长"},
        {IDENTITY_TYPE_EDU_ADMIN, "教育管理员"},
        {IDENTITY_TYPE_REGISTERED_USER, "普通注册用户"},
    };
    return labels.value(identityType);
}

QString selectDataTypeLabel(const QString &dataType)
{
    // There is no row for "6", so that code comes out as 未知, like an unknown one.
    static const QHash<QString, QString> labels = {
        {SELECT_DATA_TYPE_0, "部门人员"},     {SELECT_DATA_TYPE_1, "教师"}, {SELECT_DATA_TYPE_2, "学生"},
        {SELECT_DATA_TYPE_3, "自定义组"},     {SELECT_DATA_TYPE_4, "班级"}, {SELECT_DATA_TYPE_5, "学校管理员"},
        {SELECT_DATA_TYPE_7, "教育局管理员"},
    };
    return labels.value(dataType, "未知");
}
