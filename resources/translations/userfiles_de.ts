<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>UserFiles</name>
    <message>
        <source>Your settings folder %1 cannot be used: the user name does not name a folder. Nothing is read from or saved to it.</source>
        <translation>Ihr Einstellungsordner %1 kann nicht verwendet werden: Der Benutzername bezeichnet keinen Ordner. Es wird nichts daraus gelesen oder darin gespeichert.</translation>
    </message>
    <message>
        <source>Your settings folder %1 cannot be used: %2</source>
        <translation>Ihr Einstellungsordner %1 kann nicht verwendet werden: %2</translation>
    </message>
    <message>
        <source>Your settings folder %1 could not be created: %2</source>
        <translation>Ihr Einstellungsordner %1 konnte nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>Your settings folder %1 cannot be used: it is a link or not a folder. Nothing is read from or saved to it.</source>
        <translation>Ihr Einstellungsordner %1 kann nicht verwendet werden: Er ist eine Verknüpfung oder kein Ordner. Es wird nichts daraus gelesen oder darin gespeichert.</translation>
    </message>
    <message>
        <source>Your settings folder %1 cannot be used: it belongs to another user. An administrator must remove it; until then nothing is read from or saved to it.</source>
        <translation>Ihr Einstellungsordner %1 kann nicht verwendet werden: Er gehört einem anderen Benutzer. Ein Administrator muss ihn entfernen; bis dahin wird nichts daraus gelesen oder darin gespeichert.</translation>
    </message>
    <message>
        <source>Your settings folder %1 cannot be used: other users may change it. Nothing is read from or saved to it.</source>
        <translation>Ihr Einstellungsordner %1 kann nicht verwendet werden: Andere Benutzer können ihn ändern. Es wird nichts daraus gelesen oder darin gespeichert.</translation>
    </message>
    <message>
        <source>Could not remove %1: %2</source>
        <translation>%1 konnte nicht entfernt werden: %2</translation>
    </message>
    <message>
        <source>Could not save %1: %2</source>
        <translation>%1 konnte nicht gespeichert werden: %2</translation>
    </message>
</context>
</TS>
