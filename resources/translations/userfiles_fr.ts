<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>UserFiles</name>
    <message>
        <source>Your settings folder %1 cannot be used: the user name does not name a folder. Nothing is read from or saved to it.</source>
        <translation>Votre dossier de paramètres %1 est inutilisable&#xa0;: le nom d&apos;utilisateur ne désigne pas un dossier. Rien n&apos;y est lu ni enregistré.</translation>
    </message>
    <message>
        <source>Your settings folder %1 cannot be used: %2</source>
        <translation>Votre dossier de paramètres %1 est inutilisable&#xa0;: %2</translation>
    </message>
    <message>
        <source>Your settings folder %1 could not be created: %2</source>
        <translation>Votre dossier de paramètres %1 n&apos;a pas pu être créé&#xa0;: %2</translation>
    </message>
    <message>
        <source>Your settings folder %1 cannot be used: it is a link or not a folder. Nothing is read from or saved to it.</source>
        <translation>Votre dossier de paramètres %1 est inutilisable&#xa0;: c&apos;est un lien ou ce n&apos;est pas un dossier. Rien n&apos;y est lu ni enregistré.</translation>
    </message>
    <message>
        <source>Your settings folder %1 cannot be used: other users may change it. Nothing is read from or saved to it.</source>
        <translation>Votre dossier de paramètres %1 est inutilisable&#xa0;: d&apos;autres utilisateurs peuvent le modifier. Rien n&apos;y est lu ni enregistré.</translation>
    </message>
    <message>
        <source>Could not remove %1: %2</source>
        <translation>Impossible de supprimer %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Could not save %1: %2</source>
        <translation>Impossible d&apos;enregistrer %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Your settings folder %1 cannot be used: it belongs to another user. An administrator must remove it; until then nothing is read from or saved to it.</source>
        <translation>Votre dossier de paramètres %1 est inutilisable&#xa0;: il appartient à un autre utilisateur. Un administrateur doit le supprimer&#xa0;; d&apos;ici là, rien n&apos;y est lu ni enregistré.</translation>
    </message>
</context>
</TS>
