<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About</source>
        <translation>À propos de Quillboard</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Data collection</source>
        <translation>Collecte de données</translation>
    </message>
    <message>
        <source>Legal notices</source>
        <translation>Mentions légales</translation>
    </message>
    <message>
        <source>Quillboard</source>
        <translation>Quillboard</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Copyright © %1 %2. All rights reserved.</source>
        <extracomment>%1 is the year, %2 the maker&apos;s name</extracomment>
        <translation>Copyright © %1 %2. Tous droits réservés.</translation>
    </message>
</context>
<context>
    <name>CupsConnection</name>
    <message>
        <source>CUPS asks for a user name and password that this application does not send.</source>
        <translation>CUPS demande un nom d&apos;utilisateur et un mot de passe que cette application&#xa0;n&apos;envoie&#xa0;pas.</translation>
    </message>
    <message>
        <source>The printing system (CUPS) redirects the request to another address, which this application does not follow&#xa0;(HTTP&#xa0;%1).</source>
        <translation>Le système d&apos;impression (CUPS) redirige la requête vers une autre adresse, que cette application ne suit pas&#xa0;(HTTP&#xa0;%1).</translation>
    </message>
    <message>
        <source>The server does not speak TLS (encryption) on port %1.</source>
        <translation>Le serveur ne parle pas TLS (chiffrement) sur le port %1.</translation>
    </message>
</context>
<context>
    <name>LicenseDialog</name>
    <message>
        <source>Legal Notices</source>
        <translation>Mentions légales</translation>
    </message>
</context>
<context>
    <name>LpOptionsRunner</name>
    <message>
        <source>Your CUPS options file
%1
is not a regular file, so the printing system (CUPS) cannot read it.
Please remove it or replace it with a regular file.</source>
        <translation>Votre fichier d&apos;options CUPS
%1
n&apos;est pas un fichier ordinaire, le système d&apos;impression (CUPS) ne peut donc pas le lire.
Veuillez le supprimer ou le remplacer par un fichier ordinaire.</translation>
    </message>
</context>
<context>
    <name>PrinterTab</name>
    <message>
        <source>Printer</source>
        <translation>Imprimante</translation>
    </message>
    <message>
        <source>Printers</source>
        <translation>Imprimantes</translation>
    </message>
    <message>
        <source>Destination</source>
        <translation>Destination</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>État</translation>
    </message>
    <message>
        <source>Installed options</source>
        <translation>Options installées</translation>
    </message>
    <message>
        <source>Root access is required to make changes to installable options</source>
        <translation>L&apos;accès root est nécessaire pour modifier les options installables</translation>
    </message>
    <message>
        <source>Reading the printers...</source>
        <translation>Lecture des imprimantes...</translation>
    </message>
    <message>
        <source>Could not be read</source>
        <translation>Lecture impossible</translation>
    </message>
    <message>
        <source>These printers could not be read:
%1</source>
        <translation>Ces imprimantes n&apos;ont pas pu être lues&#xa0;:
%1</translation>
    </message>
    <message>
        <source>The printing system (CUPS) does not answer.</source>
        <translation>Le système d&apos;impression (CUPS) ne répond pas.</translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>Réessayer</translation>
    </message>
    <message>
        <source>The printing system (CUPS) refused the request: %1</source>
        <translation>Le système d&apos;impression (CUPS) a refusé la requête&#xa0;: %1</translation>
    </message>
    <message>
        <source>The printing system (CUPS) sent an answer that could not be read: %1</source>
        <translation>Le système d&apos;impression (CUPS) a envoyé une réponse illisible&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Idle</source>
        <translation>Inactive</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>En pause</translation>
    </message>
    <message>
        <source>Printing</source>
        <translation>Impression en cours</translation>
    </message>
    <message>
        <source>Error: Printer does not exist or lpstat failed.</source>
        <translation>Erreur&#xa0;: l&apos;imprimante n&apos;existe pas ou lpstat a échoué.</translation>
    </message>
</context>
<context>
    <name>TelemetryDialog</name>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Data Collection</source>
        <translation>Collecte de données</translation>
    </message>
    <message>
        <source>We ask you to help improve our application and/or products by providing usage information.</source>
        <translation>Nous vous invitons à nous aider à améliorer notre application et/ou nos produits en fournissant des informations d&apos;utilisation.</translation>
    </message>
    <message>
        <source>The application DOES NOT collect any personal data.</source>
        <translation>L&apos;application NE collecte AUCUNE donnée personnelle.</translation>
    </message>
    <message>
        <source>Regarding data collection, please read the PRIVACY POLICY as follows.</source>
        <translation>Concernant la collecte de données, veuillez lire la POLITIQUE DE CONFIDENTIALITÉ ci-dessous.</translation>
    </message>
    <message>
        <source>Yes, I want to help improve your products</source>
        <translation>Oui, je souhaite contribuer à l&apos;amélioration de vos produits</translation>
    </message>
    <message>
        <source>No, I do not wish to take part in this feature</source>
        <translation>Non, je ne souhaite pas participer à cette fonction</translation>
    </message>
</context>
<context>
    <name>VelDialog</name>
    <message>
        <source>Velmora Quillboard</source>
        <translation>Velmora Quillboard</translation>
    </message>
    <message>
        <source>Quillboard</source>
        <translation>Quillboard</translation>
    </message>
    <message>
        <source>Please do not run %1 as root.</source>
        <translation>Veuillez ne pas exécuter %1 en tant que root.</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>Enregistrer sous...</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>Profils</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>It looks like your installed printers have changed.
Reloading list now.</source>
        <translation>Il semble que vos imprimantes installées aient changé.
Rechargement de la liste.</translation>
    </message>
    <message>
        <source>Select a printer.</source>
        <translation>Sélectionnez une imprimante.</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Opération réussie</translation>
    </message>
    <message>
        <source>Settings applied.</source>
        <translation>Paramètres appliqués.</translation>
    </message>
    <message>
        <source>Error: Printer does not exist or lpoptions failed.</source>
        <translation>Erreur&#xa0;: l&apos;imprimante n&apos;existe pas ou lpoptions a échoué.</translation>
    </message>
    <message>
        <source>Password Prompt</source>
        <translation>Saisie du mot de passe</translation>
    </message>
    <message>
        <source>The printing system (CUPS) does not answer. Please try again later.</source>
        <translation>Le système d&apos;impression (CUPS) ne répond pas. Veuillez réessayer plus tard.</translation>
    </message>
    <message>
        <source>The printer %1 could not be read in time.
Click it again to try once more.</source>
        <translation>L&apos;imprimante %1 n&apos;a pas pu être lue à temps.
Cliquez de nouveau dessus pour réessayer.</translation>
    </message>
    <message>
        <source>The printer %1 has changed in the printing system; nothing was applied.
Reloading list now.</source>
        <translation>L&apos;imprimante %1 a changé dans le système d&apos;impression&#xa0;; rien n&apos;a été appliqué.
Rechargement de la liste.</translation>
    </message>
    <message>
        <source>The printing system (CUPS) did not keep the printer&apos;s new defaults.
Please apply them again.</source>
        <translation>Le système d&apos;impression (CUPS) n&apos;a pas conservé les nouveaux paramètres par défaut de l&apos;imprimante.
Veuillez les appliquer à nouveau.</translation>
    </message>
    <message>
        <source>The printer %1 is no longer installed; nothing was applied.
Reloading list now.</source>
        <translation>L&apos;imprimante %1 n&apos;est plus installée&#xa0;; rien n&apos;a été appliqué.
Rechargement de la liste.</translation>
    </message>
    <message>
        <source>The printing system (CUPS) refused the request: %1</source>
        <translation>Le système d&apos;impression (CUPS) a refusé la requête&#xa0;: %1</translation>
    </message>
    <message>
        <source>The printing system (CUPS) did not keep the printer&apos;s new defaults.
Your CUPS options file
%1
cannot be written.</source>
        <translation>Le système d&apos;impression (CUPS) n&apos;a pas conservé les nouveaux paramètres par défaut de l&apos;imprimante.
Votre fichier d&apos;options CUPS
%1
ne peut pas être écrit.</translation>
    </message>
    <message>
        <source>The printing system (CUPS) did not answer, so the installed options may or may not have been changed.
The Printer page shows what CUPS holds once it answers again.</source>
        <translation>Le système d&apos;impression (CUPS) n&apos;a pas répondu&#xa0;: les options installées ont peut-être été modifiées, ou non.
La page «&#xa0;Imprimante&#xa0;» affichera ce que CUPS conserve dès qu&apos;il répondra à nouveau.</translation>
    </message>
    <message>
        <source>Your defaults for %1 could not be put back.
They were lost from your CUPS options file
%2
Please set them again.</source>
        <translation>Vos paramètres par défaut pour %1 n&apos;ont pas pu être&#xa0;rétablis.
Ils ont disparu de votre fichier d&apos;options CUPS
%2
Veuillez les définir à nouveau.</translation>
    </message>
    <message>
        <source>The printing system (CUPS) sent an answer that could not be read: %1</source>
        <translation>Le système d&apos;impression (CUPS) a envoyé une réponse illisible&#xa0;: %1</translation>
    </message>
    <message>
        <source>The installed options were not changed: the printing system (CUPS) answers again and does not hold the change.</source>
        <translation>Les options installées n&apos;ont pas été modifiées&#xa0;: le système d&apos;impression (CUPS) répond à nouveau et ne conserve pas la&#xa0;modification.</translation>
    </message>
    <message>
        <source>The installed options were not changed: the tool that changes them was ended while it wrote them, and the printing system (CUPS) does not hold the change.</source>
        <translation>Les options installées n&apos;ont pas été modifiées&#xa0;: l&apos;outil qui les modifie a été arrêté pendant qu&apos;il les écrivait, et le système d&apos;impression (CUPS) ne conserve pas la modification.</translation>
    </message>
    <message>
        <source>The printer %1 could not be read: receiving it failed on this computer.
%2</source>
        <translation>L&apos;imprimante %1 n&apos;a pas pu être lue&#xa0;: sa réception a échoué sur cet ordinateur.
%2</translation>
    </message>
    <message>
        <source>The installed options were not changed: lpadmin did not finish in time.</source>
        <translation>Les options installées n&apos;ont pas été modifiées&#xa0;: lpadmin n&apos;a pas fini à temps.</translation>
    </message>
    <message>
        <source>The printer&apos;s defaults were set, but not all of your CUPS options file was kept.
%1</source>
        <translation>Les paramètres par défaut de l&apos;imprimante ont été définis, mais votre fichier d&apos;options CUPS n&apos;a pas été entièrement conservé.
%1</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Your CUPS options file
%1
holds the printer&apos;s defaults on a line too long for the printing system (CUPS) to read whole, so CUPS does not see these settings: %2.</source>
        <translation>Votre fichier d&apos;options CUPS
%1
contient les paramètres par défaut de l&apos;imprimante sur une ligne trop longue pour que le système d&apos;impression (CUPS) la lise en entier&#xa0;; CUPS ne voit donc pas ces paramètres&#xa0;: %2.</translation>
    </message>
    <message>
        <source>Your CUPS options file
%1
is too large to be checked: settings of other printers that writing may have removed from it could not be&#xa0;restored.</source>
        <translation>Votre fichier d&apos;options CUPS
%1
est trop volumineux pour être vérifié&#xa0;: les paramètres d&apos;autres imprimantes que l&apos;écriture a pu en supprimer n&apos;ont pas pu être&#xa0;rétablis.</translation>
    </message>
    <message>
        <source>The printer&apos;s defaults were set, but your settings could not be&#xa0;saved.
%1</source>
        <translation>Les paramètres par défaut de l&apos;imprimante ont été définis, mais vos paramètres n&apos;ont pas pu être enregistrés.
%1</translation>
    </message>
</context>
</TS>
