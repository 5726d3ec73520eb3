<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>QTXTab</name>
    <message>
        <source>Off</source>
        <translation>Désactivé</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Activé</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Serveur</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Login user name</source>
        <translation>Nom d&apos;utilisateur</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>No notifications for policy conflicts</source>
        <translation>Aucune notification en cas de conflit de règles</translation>
    </message>
    <message>
        <source>Continue printing</source>
        <translation>Poursuivre l&apos;impression</translation>
    </message>
    <message>
        <source>Cancel printing</source>
        <translation>Annuler l&apos;impression</translation>
    </message>
    <message>
        <source>Verify</source>
        <translation>Vérifier</translation>
    </message>
    <message>
        <source>Server, Port, and Login user information must be filled out.</source>
        <translation>Les champs Serveur, Port et Nom d&apos;utilisateur doivent être renseignés.</translation>
    </message>
    <message>
        <source>You must click Verify after making changes.</source>
        <translation>Vous devez cliquer sur Vérifier après avoir fait des modifications.</translation>
    </message>
    <message>
        <source>Login failed. The user name or password you entered is incorrect.</source>
        <translation>Échec de la connexion. Le nom d&apos;utilisateur ou le mot de passe saisi est incorrect.</translation>
    </message>
    <message>
        <source>Unable to connect to the server.</source>
        <translation>Impossible de se connecter au serveur.</translation>
    </message>
    <message>
        <source>Server and user credentials have been authenticated and policies have been applied.</source>
        <translation>Le serveur et les identifiants de l&apos;utilisateur ont été authentifiés et les règles ont été appliquées.</translation>
    </message>
    <message>
        <source>Credentials and policies will be checked again during printing.</source>
        <translation>Les identifiants et les règles seront à nouveau vérifiés lors de l&apos;impression.</translation>
    </message>
    <message>
        <source>You do not have permission to print.</source>
        <translation>Vous n&apos;avez pas l&apos;autorisation d&apos;imprimer.</translation>
    </message>
    <message>
        <source>The identity of the server could not be confirmed.</source>
        <translation>L&apos;identité du serveur n&apos;a pas pu être confirmée.</translation>
    </message>
    <message>
        <source>The identity of the server %1 could not be confirmed:</source>
        <translation>L&apos;identité du serveur %1 n&apos;a pas pu être confirmée&#xa0;:</translation>
    </message>
    <message>
        <source>It differs from the certificate trusted before for this server.</source>
        <translation>Il diffère du certificat approuvé auparavant pour ce serveur.</translation>
    </message>
    <message>
        <source>SHA-256 fingerprint of its certificate:</source>
        <translation>Empreinte SHA-256 de son certificat&#xa0;:</translation>
    </message>
    <message>
        <source>Nothing has been sent to the server. Trust this certificate only if you know that it belongs to the server; it is then accepted for this server from now on.</source>
        <translation>Rien n&apos;a été envoyé au serveur. Ne faites confiance à ce certificat que si vous savez qu&apos;il appartient au serveur&#xa0;; il sera alors accepté pour ce serveur à l&apos;avenir.</translation>
    </message>
    <message>
        <source>Trust this certificate</source>
        <translation>Faire confiance à ce certificat</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>zcurl</name>
    <message>
        <source>The server did not answer in time.</source>
        <translation>Le serveur n&apos;a pas répondu à temps.</translation>
    </message>
    <message>
        <source>The server&apos;s certificate was not accepted:</source>
        <translation>Le certificat du serveur n&apos;a pas été accepté&#xa0;:</translation>
    </message>
    <message>
        <source>The server answered with status %1.</source>
        <translation>Le serveur a répondu avec le statut %1.</translation>
    </message>
    <message>
        <source>The headers of the answer are larger than %1 KiB.</source>
        <translation>Les en-têtes de la réponse dépassent %1 Kio.</translation>
    </message>
    <message>
        <source>The answer is larger than %1 KiB.</source>
        <translation>La réponse dépasse %1 Kio.</translation>
    </message>
    <message>
        <source>The connection ended before the whole answer had arrived.</source>
        <translation>La connexion s&apos;est terminée avant que la réponse complète ne soit arrivée.</translation>
    </message>
    <message>
        <source>The server&apos;s answer is not valid HTTP.</source>
        <translation>La réponse du serveur n&apos;est pas du HTTP valide.</translation>
    </message>
    <message>
        <source>The certificate&apos;s key is too short (%1 bits).</source>
        <translation>La clé du certificat est trop courte (%1 bits).</translation>
    </message>
    <message>
        <source>The certificate is signed with a weak algorithm.</source>
        <translation>Le certificat est signé avec un algorithme faible.</translation>
    </message>
    <message>
        <source>The certificate does not meet this system&apos;s security requirements.</source>
        <translation>Le certificat ne satisfait pas aux exigences de sécurité de ce système.</translation>
    </message>
    <message>
        <source>The server must be a host name or an IP address.</source>
        <translation>Le serveur doit être un nom d&apos;hôte ou une adresse IP.</translation>
    </message>
    <message>
        <source>The port must be a number from 1 to 65535.</source>
        <translation>Le port doit être un nombre compris entre 1 et 65535.</translation>
    </message>
</context>
</TS>
