<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>NameList</name>
    <message numerus="yes">
        <source>%1 …and %Ln more</source>
        <translation>
            <numerusform>%1 …et %Ln autre</numerusform>
            <numerusform>%1 …et %Ln autres</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1
…and %Ln more</source>
        <translation>
            <numerusform>%1
…et %Ln autre</numerusform>
            <numerusform>%1
…et %Ln autres</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Off</source>
        <translation>Désactivé</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Activé</translation>
    </message>
</context>
<context>
    <name>SettingsFiles</name>
    <message>
        <source>The file
%1
holds your profile &quot;%2&quot;, which was kept: a printer&apos;s settings are never saved over a profile. Give the profile another name so that this printer&apos;s settings can be saved.</source>
        <translation>Le fichier
%1
contient votre profil «&#xa0;%2&#xa0;», qui a été conservé&#xa0;: les paramètres d&apos;une imprimante ne remplacent jamais un profil. Donnez un autre nom au profil pour que les paramètres de cette imprimante puissent être enregistrés.</translation>
    </message>
    <message>
        <source>The file
%1
holds the settings of the printer &quot;%2&quot;, which were kept: a profile is never saved over a printer&apos;s settings. Choose another name for the profile.</source>
        <translation>Le fichier
%1
contient les paramètres de l&apos;imprimante «&#xa0;%2&#xa0;», qui ont été conservés&#xa0;: un profil ne remplace jamais les paramètres d&apos;une imprimante. Choisissez un autre nom pour le profil.</translation>
    </message>
</context>
</TS>
